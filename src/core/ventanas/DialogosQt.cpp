/*
 * Answers the program's dialog requests with Qt widgets. DialogosQt::mostrar picks the dialog by
 * the request's type, runs it modally and packs the outcome as a text and a button. Messages are
 * built by mensaje, file requests go through elegirFicheros to CrearDialogoFicheros, and masked
 * questions and folders use the program's own windows. Each dialog takes the active window as its
 * parent. The functions that set the language work on the whole application and need its object to
 * exist.
 */
#include "core/ventanas/DialogosQt.h"

#include "core/ventanas/frmCarpetas.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmPreguntaContrasena.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTranslator>
#include <QTreeView>


namespace brv {
namespace {

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* padre() { return QApplication::activeWindow(); }

RespuestaDialogo mensaje(const PeticionDialogo& p)
{
    QMessageBox caja(padre());
    caja.setWindowTitle(p.titulo);
    caja.setText(p.texto);
    switch (p.icono) {
    case Icono::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
    case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
    case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
    case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
    case Icono::Critico: caja.setIcon(QMessageBox::Critical); break;
    }
    // Ties each button's role and caption to the answer it stands for, so the click can be
    // translated back by position.
    struct Boton { QMessageBox::ButtonRole rol; const char* texto; Respuesta r; };
    std::vector<Boton> botones;
    // The order within each list matters: the first button becomes the default one, and the last
    // gives the answer when the box is closed without a click.
    switch (p.botones) {
    case Botones::Aceptar: botones = {{QMessageBox::AcceptRole, "Aceptar", Respuesta::Aceptar}}; break;
    case Botones::AceptarCancelar:
        botones = {{QMessageBox::AcceptRole, "Aceptar", Respuesta::Aceptar},
                   {QMessageBox::RejectRole, "Cancelar", Respuesta::Cancelar}};
        break;
    case Botones::SiNo:
        botones = {{QMessageBox::YesRole, "Sí", Respuesta::Si}, {QMessageBox::NoRole, "No", Respuesta::No}};
        break;
    case Botones::SiNoCancelar:
        botones = {{QMessageBox::YesRole, "Sí", Respuesta::Si},
                   {QMessageBox::NoRole, "No", Respuesta::No},
                   {QMessageBox::RejectRole, "Cancelar", Respuesta::Cancelar}};
        break;
    case Botones::ReintentarCancelar:
        botones = {{QMessageBox::AcceptRole, "Reintentar", Respuesta::Reintentar},
                   {QMessageBox::RejectRole, "Cancelar", Respuesta::Cancelar}};
        break;
    }
    // Runs parallel to botones: creados[i] is the widget made for botones[i].
    std::vector<QPushButton*> creados;
    for (const Boton& b : botones) {
        QPushButton* boton = caja.addButton(QString::fromUtf8(b.texto), b.rol);
        boton->setMinimumSize(96, kAltoBotonDialogo);
        creados.push_back(boton);
    }
    // As wide as its title needs: a box sized to a short message would show
    // its title cut.
    if (auto* rejilla = qobject_cast<QGridLayout*>(caja.layout()))
        rejilla->addItem(new QSpacerItem(AnchoTituloVentana(p.titulo), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                         rejilla->rowCount(), 0, 1, rejilla->columnCount());
    caja.setDefaultButton(creados.front());
    // With a single button, Esc and the close box count as pressing it.
    if (botones.size() == 1)
        caja.setEscapeButton(creados.front());
    caja.exec();
    RespuestaDialogo r;
    // A yes/no box closed without a click answers No; the loop below overrides this when one of
    // the buttons was clicked.
    r.boton = botones.back().r; // closed through the close box: the last choice (cancel or no)
    for (size_t i = 0; i < creados.size(); ++i)
        if (caja.clickedButton() == creados[i])
            r.boton = botones[i].r;
    return r;
}

// The kind of a file dialog's entry in Spanish.
class TiposFicheroEspanol : public QFileIconProvider {
public:
    // The root test comes first because a root is a directory too. suffix() takes what follows the
    // last dot, so "copia.tar.gz" is shown as "Archivo gz".
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Unidad");
        if (info.isDir())
            return QStringLiteral("Carpeta");
        const QString extension = info.suffix();
        return extension.isEmpty() ? QStringLiteral("Archivo") : QStringLiteral("Archivo ") + extension;
    }
};

// The dates of a file dialog's entries, day first, in Spanish.
class FechasFicheroEspanol : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int rol) const override
    {
        // Column 3 of a QFileSystemModel is the modification date. The index belongs to this
        // proxy, so it is mapped to the source before the file model is asked; the other columns
        // and roles pass through unchanged.
        if (rol == Qt::DisplayRole && indice.column() == 3)
            if (const auto* ficheros = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale(QLocale::Spanish, QLocale::Spain)
                    .toString(ficheros->lastModified(mapToSource(indice)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(indice, rol);
    }
};

// A file dialog drawn by Qt itself, with the Spanish kinds and dates put in and the columns of its
// detail view sized. CrearDialogoFicheros adds the mode that the request needs.
class DialogoFicheros : public QFileDialog {
public:
    DialogoFicheros(QWidget* padre, const QString& titulo, const QString& inicial, const QString& filtro)
        : QFileDialog(padre, titulo, inicial, filtro)
    {
        // Set first: the icon provider, the proxy model and the tree view below only have an
        // effect in Qt's own dialog, not in the system's.
        setOption(QFileDialog::DontUseNativeDialog);
        // The dialog does not take ownership of the provider, which is why it is held as a member.
        // The proxy model is owned through its parent.
        setIconProvider(&tipos_);
        setProxyModel(new FechasFicheroEspanol(this));
        // The size, kind and date of every entry show whole; the name takes the rest.
        if (auto* detalle = findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* cabecera = detalle->header();
            // Otherwise the date column, being the last, would be stretched as well and take room
            // from the name.
            cabecera->setStretchLastSection(false);
            cabecera->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int c = 1; c < 4; ++c)
                cabecera->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
    }

private:
    TiposFicheroEspanol tipos_;
};

// Several chosen files come back as one text with a path per line. Cancelling gives an empty text,
// which mostrar turns into Cancelar.
QString elegirFicheros(const PeticionDialogo& p)
{
    const std::unique_ptr<QFileDialog> d = CrearDialogoFicheros(padre(), p);
    if (d->exec() != QDialog::Accepted)
        return QString();
    return d->selectedFiles().join(QLatin1Char('\n'));
}

} // namespace

// Makes the dialog without running it; the caller owns it. Saving accepts a name that does not
// exist yet, while both ways of opening ask for existing files. A request of another type is
// treated as opening one file.
std::unique_ptr<QFileDialog> CrearDialogoFicheros(QWidget* padre, const PeticionDialogo& p)
{
    auto d = std::make_unique<DialogoFicheros>(padre, p.titulo, p.valorInicial, p.filtro);
    switch (p.tipo) {
    case PeticionDialogo::Tipo::AbrirFicheros:
        d->setFileMode(QFileDialog::ExistingFiles);
        break;
    case PeticionDialogo::Tipo::GuardarFichero:
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
        break;
    default:
        d->setFileMode(QFileDialog::ExistingFile);
        break;
    }
    return d;
}

bool CargarTraduccionQt()
{
    // Set only after a successful load, so later calls return at once, whereas a failed load is
    // tried again at the next call.
    static QTranslator* traduccion = nullptr;
    if (traduccion)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    // QTranslator goes from the specific name to the general one, so a file for "qtbase_es" serves
    // when there is none for "qtbase_es_ES".
    if (!t->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traduccion = t;
    return true;
}

void FijarIdiomaPrograma()
{
    // The default applies to QLocale objects made from now on, so this has to run before the
    // windows are created.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    CargarTraduccionQt();
}

void DialogosQt::restablecerPuntero()
{
    // Override cursors form a stack, and each restore removes just one of them, so the loop runs
    // until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Types whose answer may rightly be empty set their own button and return early. Files and colours
// break out of the switch, and there an empty text means that the user cancelled.
RespuestaDialogo DialogosQt::mostrar(const PeticionDialogo& p)
{
    RespuestaDialogo r;
    switch (p.tipo) {
    case PeticionDialogo::Tipo::Mensaje:
        return mensaje(p);
    case PeticionDialogo::Tipo::Texto: {
        if (p.oculto) {
            // Masked questions (passwords) use the program's own question dialog.
            frmPreguntaContrasena d(padre());
            d.pregunta = p.texto;
            d.titulo = p.titulo;
            d.defecto = p.valorInicial;
            d.exec();
            r.texto = d.Resultado1;
            // Eleccion is looked at first: without a choice the window was closed, and Cancelada
            // only counts once there is one.
            r.boton = !d.Eleccion ? Respuesta::Cerrar : d.Cancelada ? Respuesta::Cancelar : Respuesta::Aceptar;
            return r;
        }
        QInputDialog d(padre());
        d.setWindowTitle(p.titulo);
        d.setLabelText(p.texto);
        d.setTextValue(p.valorInicial);
        // Its buttons are made once its layout is; switching them off and
        // on again makes it now, so they can be given their touch height.
        d.setOption(QInputDialog::NoButtons, true);
        d.setOption(QInputDialog::NoButtons, false);
        for (QPushButton* b : d.findChildren<QPushButton*>())
            b->setMinimumHeight(kAltoBotonDialogo);
        // As wide as its title needs.
        if (QLayout* l = d.layout())
            l->addItem(new QSpacerItem(AnchoTituloVentana(p.titulo), 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
        const bool ok = d.exec() == QDialog::Accepted;
        // An empty text that was accepted still answers Aceptar, so the caller can tell it from a
        // cancelled box.
        r.texto = ok ? d.textValue() : QString();
        r.boton = ok ? Respuesta::Aceptar : Respuesta::Cancelar;
        return r;
    }
    case PeticionDialogo::Tipo::AbrirFichero:
    case PeticionDialogo::Tipo::AbrirFicheros:
    case PeticionDialogo::Tipo::GuardarFichero:
        r.texto = elegirFicheros(p);
        break;
    case PeticionDialogo::Tipo::Color: {
        const QColor c = QColorDialog::getColor(QColor(p.valorInicial), padre(), p.titulo);
        // Cancelling gives an invalid colour and so an empty text; a chosen one is written as
        // "#rrggbb", for example "#ff0000" for pure red.
        r.texto = c.isValid() ? c.name() : QString();
        break;
    }
    case PeticionDialogo::Tipo::Carpeta: {
        frmCarpetas d(padre());
        d.carpeta = p.valorInicial;
        d.exec();
        r.texto = d.Resultado;
        r.boton = d.Eleccion ? Respuesta::Aceptar : Respuesta::Cancelar;
        return r;
    }
    }
    r.boton = r.texto.isEmpty() ? Respuesta::Cancelar : Respuesta::Aceptar;
    return r;
}

} // namespace brv
