/*
 * Lets the user pick a folder from a drive list and a tree, and leaves it in Resultado with
 * Eleccion true. The file system model reads folders in the background, so opening at a path is
 * not done in one step: abiertaEn_ keeps the wanted folder, and each load at or above it selects
 * and centres it again. A press in the tree empties abiertaEn_ and ends this. ElegirCarpeta, at
 * the end, is the helper for text fields and goes through MostrarDialogo.
 */
#include "core/ventanas/frmCarpetas.h"

#include "core/Dialogos.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace brv {

frmCarpetas::frmCarpetas(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Seleccionar Carpeta"));
    setModal(true);
    resize(560, 560);
    etiCampo = new QLabel(QStringLiteral("Seleccione una carpeta:"), this);
    etiCampo->setObjectName(QStringLiteral("etiCampo"));
    driveCarpetas = new QComboBox(this);
    driveCarpetas->setObjectName(QStringLiteral("driveCarpetas"));
    driveCarpetas->setMinimumHeight(44);
    // The visible text has the system's own separators, while the item data keeps Qt's forward
    // slashes. AbrirEn compares paths with the data, never with the text.
    for (const QFileInfo& unidad : QDir::drives())
        driveCarpetas->addItem(QDir::toNativeSeparators(unidad.absoluteFilePath()), unidad.absoluteFilePath());

    modelo_ = new QFileSystemModel(this);
    modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modelo_->setRootPath(QString());
    dirCarpetas = new QTreeView(this);
    dirCarpetas->setObjectName(QStringLiteral("dirCarpetas"));
    dirCarpetas->setModel(modelo_);
    // Column 0 is the name; size, type and date are hidden.
    for (int c = 1; c < modelo_->columnCount(); ++c)
        dirCarpetas->hideColumn(c);
    dirCarpetas->header()->hide();
    QFont f = dirCarpetas->font();
    f.setPointSize(13);
    dirCarpetas->setFont(f);

    btnAceptar = CrearBotonTactil(QStringLiteral("&Aceptar"), this, 140, 64);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Selecciona la carpeta resaltada de la lista"));
    btnCancelar = CrearBotonTactil(QStringLiteral("&Cancelar"), this, 140, 64);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Abandona esta ventana sin seleccionar ninguna carpeta"));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(etiCampo);
    todo->addWidget(driveCarpetas);
    todo->addWidget(dirCarpetas, 1);
    todo->addLayout(botones);

    connect(btnAceptar, &QPushButton::clicked, this, &frmCarpetas::on_btnAceptar_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmCarpetas::on_btnCancelar_clicked);
    connect(driveCarpetas, &QComboBox::activated, this, &frmCarpetas::on_driveCarpetas_activated);
    connect(modelo_, &QFileSystemModel::directoryLoaded, this, &frmCarpetas::on_modelo_directoryLoaded);
    // Folders keep arriving after a folder has loaded; each batch above the
    // open folder pushes it down, so it is brought back into view.
    connect(modelo_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& padre) { on_modelo_directoryLoaded(modelo_->filePath(padre)); });
    // Once the user picks in the tree, late loads no longer move the selection.
    connect(dirCarpetas, &QTreeView::pressed, this, [this] { abiertaEn_.clear(); });
}

// The current folder with native separators, or an empty string when the tree has no current item.
QString frmCarpetas::Path() const
{
    const QModelIndex i = dirCarpetas->currentIndex();
    return i.isValid() ? QDir::toNativeSeparators(modelo_->filePath(i)) : QString();
}

void frmCarpetas::AbrirEn(const QString& ruta)
{
    // Brought to one form before comparing: "C:\Datos\" becomes "C:/Datos", the form in which the
    // model gives its paths.
    const QString limpia = QDir::cleanPath(QDir::fromNativeSeparators(ruta));
    for (int i = 0; i < driveCarpetas->count(); ++i) {
        const QString unidad = driveCarpetas->itemData(i).toString();
        // "d:/datos" matches the drive "D:/" whatever the case. The second test covers a drive
        // given without its slash, where "D:" plus "/" equals "D:/". setCurrentIndex does not emit
        // activated, so this does not call back into on_driveCarpetas_activated.
        if (limpia.startsWith(unidad, Qt::CaseInsensitive) || unidad == limpia + QLatin1Char('/'))
            driveCarpetas->setCurrentIndex(i);
    }
    // Set before the model is asked for the folder, so that loads started from here on already
    // find the path to follow.
    abiertaEn_ = limpia;
    const QModelIndex indice = modelo_->index(limpia);
    dirCarpetas->expand(indice);
    mostrarCarpetaAbierta();
}

void frmCarpetas::mostrarCarpetaAbierta()
{
    const QModelIndex indice = modelo_->index(abiertaEn_);
    // The path may not exist or may have been given up by a press in the tree. The view is then
    // left as it is.
    if (!indice.isValid())
        return;
    dirCarpetas->setCurrentIndex(indice);
    dirCarpetas->selectionModel()->select(indice, QItemSelectionModel::ClearAndSelect);
    dirCarpetas->scrollTo(indice, QAbstractItemView::PositionAtCenter);
}

// Reacts only to the wanted folder itself or one above it, since rows added elsewhere in the tree
// do not concern it.
void frmCarpetas::on_modelo_directoryLoaded(const QString& ruta)
{
    if (abiertaEn_.isEmpty())
        return;
    const QString cargada = QDir::cleanPath(ruta);
    // The slash is added so that only whole names match: "C:/Datos" is above "C:/Datos/2024" but
    // not above "C:/Datos2". A root such as "C:/" already ends in one and must not get a second.
    const bool encima = abiertaEn_ == cargada || abiertaEn_.startsWith(cargada.endsWith(QLatin1Char('/'))
                                                                          ? cargada
                                                                          : cargada + QLatin1Char('/'));
    // Put off until the model's signal has reached all its receivers, the tree among them. Several
    // calls may queue up; each one just selects the same folder again.
    if (encima)
        QTimer::singleShot(0, this, &frmCarpetas::mostrarCarpetaAbierta);
}

void frmCarpetas::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (activada_)
        return;
    activada_ = true;
    CentrarFormulario(this);
    try {
        QString inicio = carpeta;
        // A starting folder that is missing, or is really a file, is replaced by the data folder.
        if (inicio.isEmpty() || !QFileInfo(inicio).isDir())
            inicio = CarpetaDatos();
        AbrirEn(inicio);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    dirCarpetas->setFocus();
}

void frmCarpetas::on_driveCarpetas_activated(int indice)
{
    const QString unidad = driveCarpetas->itemData(indice).toString();
    // A drive can be listed and yet not be readable, such as one with no disc in it. The tree then
    // stays on the folder it was showing.
    if (!QFileInfo(unidad).isReadable()) {
        MostrarError(68, QStringLiteral("Dispositivo no disponible"));
        return;
    }
    AbrirEn(unidad);
}

void frmCarpetas::on_btnAceptar_clicked()
{
    // Read before accept(), while the tree still has its current folder.
    Resultado = Path();
    Eleccion = true;
    accept();
}

void frmCarpetas::on_btnCancelar_clicked()
{
    Resultado.clear();
    Eleccion = false;
    reject();
}

// The field changes only when the dialog is accepted; any other answer leaves its text alone.
void ElegirCarpeta(QLineEdit* campo)
{
    PeticionDialogo p;
    p.tipo = PeticionDialogo::Tipo::Carpeta;
    p.titulo = QStringLiteral("Seleccionar Carpeta");
    p.texto = p.titulo;
    p.valorInicial = campo->text();
    const RespuestaDialogo r = MostrarDialogo(p);
    if (r.boton == Respuesta::Aceptar) {
        campo->setText(r.texto);
        // Events still pending from the closed dialog are handled before the field is given the
        // focus.
        QApplication::processEvents();
        campo->setFocus();
    }
    // The program never depends on the current folder; it is put back all the same.
    QDir::setCurrent(CarpetaDatos());
}

} // namespace brv
