/*
 * Lists the companies and opens, deletes or creates one. exec() first runs Form_Load(), which
 * fills the list and may open the first company without showing the window; otherwise the dialog
 * runs modally. A double click, Enter on a row, a picture button and the automatic opening all
 * meet in accionFila(), where modelo decides between opening and deleting. The index into filas_
 * is at once the row of the list and the number of the button, so the three are rebuilt together
 * in cargarLista(). The caller sets modelo before exec().
 */
#include "shell/frmSeleccionEmpresa.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/modErrores.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"
#include "shell/IconosShell.h"

#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brv {

namespace {
// Ten buttons at five per row make two rows. With twelve companies, indexes 0 to 9 get a button
// and 10 and 11 appear in the list alone.
constexpr int kBotones = 10;
constexpr int kPorFila = 5;
} // namespace

frmSeleccionEmpresa::frmSeleccionEmpresa(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmSeleccionEmpresa"));
    setWindowTitle(QStringLiteral("Selección de Empresa"));
    // The sizes in twips are divided by 15, the twips in a pixel at 96 dpi: 8730 / 15 = 582 and
    // 8085 / 15 = 539.
    resize(582, 539); // 8730 by 8085 twips
    // Without tracking, Qt sends move events only while a mouse button is held, and
    // mouseMoveEvent() could not clear the status hint on a plain hover.
    setMouseTracking(true);

    lvEmpresas = new QTreeWidget(this);
    lvEmpresas->setObjectName(QStringLiteral("lvEmpresas"));
    lvEmpresas->setRootIsDecorated(false);
    lvEmpresas->setUniformRowHeights(true);
    lvEmpresas->setHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Nombre"), QStringLiteral("Año"),
                                 QStringLiteral("Fichero")});
    lvEmpresas->setColumnWidth(0, 60);
    lvEmpresas->setColumnWidth(1, 287);
    lvEmpresas->setColumnWidth(2, 93);
    lvEmpresas->setColumnWidth(3, 113);
    lvEmpresas->setMinimumHeight(166); // 2490 twips
    lvEmpresas->setStyleSheet(QStringLiteral("QTreeWidget::item { min-height: 40px; }"));

    auto* rejilla = new QWidget;
    botones_ = new QGridLayout(rejilla);
    botones_->setHorizontalSpacing(21);
    botones_->setVerticalSpacing(6);
    botones_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    btnNueva = BotonCrearTactil(this, QStringLiteral("Nueva empresa"));
    btnNueva->setObjectName(QStringLiteral("btnNueva"));
    btnCancelar = BotonSalirTactil(this);
    // A button has no signal for the pointer entering it, so eventFilter() watches for that event
    // to show the hint.
    btnCancelar->installEventFilter(this);
    auto* cuerpo = new QWidget(this);
    auto* columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(lvEmpresas, 1);
    columna->addWidget(rejilla);
    PieTactil(this, cuerpo, btnNueva, btnCancelar);

    connect(lvEmpresas, &QTreeWidget::itemDoubleClicked, this, [this] { on_lvEmpresas_doubleClicked(); });
    connect(lvEmpresas, &QTreeWidget::itemActivated, this, [this] { on_lvEmpresas_doubleClicked(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNueva, &QPushButton::clicked, this, [this] { on_btnNueva_clicked(); });
}

int frmSeleccionEmpresa::exec()
{
    Form_Load();
    // The automatic opening has already called accept() on a window that was never shown; running
    // the modal loop now would show it after the choice was made.
    if (cerradaEnCarga_)
        return QDialog::Accepted;
    return QDialog::exec();
}

void frmSeleccionEmpresa::Form_Load()
{
    cerradaEnCarga_ = false;
    if (modelo == 1)
        setWindowTitle(QStringLiteral("Eliminar Empresa"));
    btnNueva->setVisible(modelo != 1);
    cargarLista();
    // The first company opens by itself only when the setting is "Si", this is the first load
    // since PedirEmpresaAlIniciar was set, the window is not in deletion mode and there is a row.
    // If the opening fails, cerradaEnCarga_ stays false and exec() shows the window as usual.
    if (LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("NoMostrarSeleccionEmpresa")) == QLatin1String("Si")
        && PedirEmpresaAlIniciar && modelo != 1 && !filas_.empty()) {
        QThread::msleep(200);
        lvEmpresas->setCurrentItem(lvEmpresas->topLevelItem(0));
        accionFila(0);
    }
    // Cleared on each load, whether or not a company was opened, so a later visit to this window
    // always lets the user choose.
    PedirEmpresaAlIniciar = false;
    RestablecerPuntero();
}

void frmSeleccionEmpresa::cargarLista()
{
    lvEmpresas->clear();
    BorrarBotones(s, l);
    filas_ = ListarEmpresas(OrdenarEmpresasPorAnio());
    const QString esteAnio = QString::number(QDate::currentDate().year());
    for (size_t i = 0; i < filas_.size(); ++i) {
        const FilaEmpresa& f = filas_[i];
        lvEmpresas->addTopLevelItem(new QTreeWidgetItem({f.Codigo, f.Nombre, f.Anio, f.Fichero}));
        if (i >= size_t(kBotones))
            continue; // every row stays reachable in the list, which scrolls
        auto [b, etiqueta] = BotonConEtiqueta(
            botones_, int(i), kPorFila, f.Anio,
            IconoShell(f.Anio == esteAnio ? QStringLiteral("empresa_activa") : QStringLiteral("empresa")),
            QSize(88, 92), 56, f.Nombre);
        // The lambda keeps its own copy of the index, which stays valid until the next
        // cargarLista() replaces buttons and rows together.
        const int indice = int(i);
        connect(b, &QToolButton::clicked, this, [this, indice] { on_s_clicked(indice); });
        s.push_back(b);
        l.push_back(etiqueta);
    }
    if (!filas_.empty()) {
        // The first row becomes the current one, while the view is then scrolled until the last
        // row can be seen.
        lvEmpresas->setCurrentItem(lvEmpresas->topLevelItem(0));
        lvEmpresas->scrollToItem(lvEmpresas->topLevelItem(int(filas_.size()) - 1));
    }
    lvEmpresas->setFocus();
}

void frmSeleccionEmpresa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CentrarFormulario(this);
}

void frmSeleccionEmpresa::mouseMoveEvent(QMouseEvent* e)
{
    BorrarMensajeEstado();
    QDialog::mouseMoveEvent(e);
}

void frmSeleccionEmpresa::on_lvEmpresas_doubleClicked()
{
    QTreeWidgetItem* actual = lvEmpresas->currentItem();
    if (!actual)
        return;
    // The list is not sorted by its widget, so the position of the item is also its index in
    // filas_.
    accionFila(lvEmpresas->indexOfTopLevelItem(actual));
}

void frmSeleccionEmpresa::on_s_clicked(int fila)
{
    if (fila < 0 || size_t(fila) >= filas_.size())
        return;
    // Keeps the list's current row in step with the button that was pressed.
    lvEmpresas->setCurrentItem(lvEmpresas->topLevelItem(fila));
    accionFila(fila);
}

void frmSeleccionEmpresa::accionFila(int fila)
{
    if (fila < 0 || size_t(fila) >= filas_.size())
        return;
    // A copy, so the chosen row stays intact even if filas_ is refilled during the calls below.
    const FilaEmpresa elegida = filas_[size_t(fila)];
    // Errors are told here because an exception must not travel out of a slot through Qt's event
    // loop. The window then stays as it was.
    try {
        if (modelo == 1) {
            if (EliminarEmpresa(elegida, windowTitle()) == ResultadoEliminar::Eliminada)
                accept();
            return;
        }
        if (AbrirEmpresa(elegida, windowTitle())) {
            // During Form_Load() the window is not visible yet, so this becomes true and exec()
            // skips the modal loop; after a click in the shown window it is false.
            cerradaEnCarga_ = !isVisible();
            accept();
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmSeleccionEmpresa::on_btnNueva_clicked()
{
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C22"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    const std::optional<QString> nombre = PedirTextoDialogo(QStringLiteral("Nombre de la nueva empresa:"),
                                                            QStringLiteral("Nueva empresa"));
    if (!nombre || nombre->trimmed().isEmpty())
        return;
    try {
        const QString fichero = CrearEmpresa(*nombre, QDate::currentDate().year());
        // The reload makes the first row current, and the new company may land anywhere in the
        // order, so it is looked up by its file name and selected afterwards.
        cargarLista();
        for (size_t i = 0; i < filas_.size(); ++i)
            if (filas_[i].Fichero == fichero)
                lvEmpresas->setCurrentItem(lvEmpresas->topLevelItem(int(i)));
        Mensaje(QStringLiteral("Nueva Empresa ") + fichero.left(2) + QStringLiteral(" - ") + nombre->trimmed()
                    + QStringLiteral(" creada correctamente."),
                Botones::Aceptar, Icono::Informacion, windowTitle());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

bool frmSeleccionEmpresa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == btnCancelar && evento->type() == QEvent::Enter)
        MostrarMensajeEstado(modelo == 1 ? QStringLiteral("Abandona esta ventana.")
                                         : QStringLiteral("Finaliza este cuadro de diálogo sin seleccionar ninguna empresa."));
    // The event is passed on rather than consumed, so the button still reacts to the pointer.
    return QDialog::eventFilter(objeto, evento);
}

} // namespace brv
