/*
 * Edits the phone book as one grid per tab, read from the agenda database and written back to it.
 * The constructor builds the grids, opens the database and fills the tabs, and connects the
 * tab-change signal last, so loading saves nothing. After that the grids are the working copy:
 * leaving a tab or closing the window writes that tab's whole grid, and F5 reads the stored lines
 * in again. If the database cannot be opened, cargado_ stays false, and the window closes itself
 * when shown without saving.
 */
#include "core/ventanas/frmTelefonos.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "core/RegistroVentanas.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modTelefonos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/RejillaEditable.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

frmTelefonos::frmTelefonos(QWidget* padre) : QWidget(padre)
{
    setWindowTitle(QStringLiteral("Teléfonos"));
    toolFichero = CrearBarraFichero(
        this,
        {{"buscar", "Buscar", "Buscar (Ctrl+B)", "Buscar."},
         {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}},
        [this](const QString& clave) { on_toolFichero_buttonClicked(clave); });

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    const QStringList titulos = TitulosPestanasTelefonos();
    for (int i = 0; i < kPestanasTelefonos; ++i) {
        auto* rejilla = new RejillaEditable({{QStringLiteral("Nombre"), 3500, 40},
                                             {QStringLiteral("Teléfono"), 1200, 10},
                                             {QStringLiteral("E-Mail"), 3000, 40}},
                                            kFilasTelefonos, tabFichero);
        rejilla->setObjectName(QStringLiteral("gridTelefonos_%1").arg(i));
        gridTelefonos.push_back(rejilla);
        tabFichero->addTab(rejilla, titulos.at(i));
        // The last editor text is remembered so that the on-screen keyboard can start from it when
        // the edit has already ended.
        connect(rejilla, &RejillaEditable::textoEditorCambiado, this, [this](const QString& t) { ultimoTextoEditor_ = t; });
    }

    btnTeclado = CrearBotonTactil(QStringLiteral("Teclado"), this, 130, 56);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    // Without a focus policy, a click on this button leaves the focus in the cell being edited.
    btnTeclado->setFocusPolicy(Qt::NoFocus);

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnTeclado);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(toolFichero);
    todo->addWidget(tabFichero, 1);
    todo->addLayout(pie);
    // The sum repeats the three column widths given above; change them together.
    resize(TwipsAPixeles(3500 + 1200 + 3000) + 60, 620);

    connect(btnTeclado, &QPushButton::clicked, this, &frmTelefonos::on_btnTeclado_clicked);
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
    BorrarMensajeEstadoAlPasar(this, {this, tabFichero->tabBar()});

    // Load: the agenda database, the empty grids, then every tab's entries.
    cargado_ = true;
    try {
        agenda_ = AbrirBaseAgenda();
        inicio_personales();
    } catch (const std::exception& e) {
        // showEvent reads this flag to close the window, and closeEvent to skip the save, which
        // has no open database to write to.
        cargado_ = false;
        MostrarError(e);
        return;
    }
    MostrarTodasLasLetras();
    // Connected after the load, so that the handler, which saves the tab being left, cannot run on
    // half-filled grids.
    connect(tabFichero, &QTabWidget::currentChanged, this, &frmTelefonos::on_tabFichero_currentChanged);
}

frmTelefonos::~frmTelefonos()
{
    // Covers a window destroyed without having been closed; this path saves nothing.
    if (agenda_.isOpen())
        agenda_.Close();
}

QLineEdit* frmTelefonos::txtEdit() const
{
    // Searches all the grids and not just the current one, since an edit can still be open on a
    // tab that is being left.
    for (RejillaEditable* r : gridTelefonos)
        if (r->editor())
            return r->editor();
    return nullptr;
}

RejillaEditable* frmTelefonos::rejillaActual() const
{
    return gridTelefonos.at(size_t(tabFichero->currentIndex()));
}

// Gives every grid its full set of blank rows. The load relies on this, as it writes only the
// lines that are stored.
void frmTelefonos::inicio_personales()
{
    for (RejillaEditable* r : gridTelefonos) {
        r->setRowCount(kFilasTelefonos);
        r->vaciar();
        r->setCurrentCell(0, 0);
    }
}

void frmTelefonos::muestra_personales(int indice)
{
    RejillaEditable* r = gridTelefonos.at(size_t(indice));
    // Rows without a stored entry keep what they show.
    for (const EntradaTelefono& e : LeerTelefonos(agenda_, indice)) {
        if (e.Linea < 1 || e.Linea > r->rowCount())
            continue;
        r->fijarTextoCelda(e.Linea - 1, 0, e.Nombre);
        r->fijarTextoCelda(e.Linea - 1, 1, e.Telefono);
        r->fijarTextoCelda(e.Linea - 1, 2, e.Correo);
    }
    r->setCurrentCell(0, 0);
}

bool frmTelefonos::guarda_tab(int indice)
{
    RejillaEditable* r = gridTelefonos.at(size_t(indice));
    // Text in an open editor is not yet in its cell, so without this the write would miss it.
    r->confirmarEdicion();
    std::vector<EntradaTelefono> filas;
    for (int f = 0; f < r->rowCount(); ++f)
        filas.push_back({f + 1, r->textoCelda(f, 0), r->textoCelda(f, 1), r->textoCelda(f, 2)});
    try {
        GuardarTelefonos(agenda_, indice, filas);
        return true;
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

void frmTelefonos::MostrarTodasLasLetras()
{
    try {
        for (int i = 0; i < kPestanasTelefonos; ++i) {
            muestra_personales(i);
            QApplication::processEvents();
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// The signal carries just the new index, and the tab widget has already switched, so the tab left
// is taken from pestanaAnterior_. Going from tab 2 to tab 5 saves 2 and then remembers 5 for the
// next change.
void frmTelefonos::on_tabFichero_currentChanged(int indice)
{
    // The edit still open on the tab being left belongs to it.
    gridTelefonos.at(size_t(pestanaAnterior_))->confirmarEdicion();
    guarda_tab(pestanaAnterior_);
    pestanaAnterior_ = indice;
    QApplication::processEvents();
    RejillaEditable* r = gridTelefonos.at(size_t(indice));
    r->setCurrentCell(0, 0);
    r->setFocus();
}

void frmTelefonos::BuscarTelefono()
{
    PeticionBusqueda p;
    p.tabla = QStringLiteral("Telefonos");
    p.Campo1 = QStringLiteral("Nombre");
    p.Campo2 = QStringLiteral("Telefono");
    p.CampoBusqueda = QStringLiteral("Nombre");
    p.Actualiza = false;
    const ResultadoBusqueda r = MostrarBusqueda(p);
    // For this table the dialog gives the entry's tab in Resultado2.
    if (r.Eleccion) {
        // A number outside the tabs is ignored. Moving to another tab runs
        // on_tabFichero_currentChanged, so a search also saves the tab it leaves.
        const int pestana = ConvertirTextoAInteger(r.Resultado2);
        if (pestana >= 0 && pestana < kPestanasTelefonos)
            tabFichero->setCurrentIndex(pestana);
    }
}

void frmTelefonos::on_btnTeclado_clicked()
{
    RejillaEditable* r = rejillaActual();
    QLineEdit* editor = r->editor();
    // Noted before the keyboard opens, because the edit may have ended by the time it closes; the
    // cell is then reopened with the new text.
    const QModelIndex celda = r->celdaEditada();
    const QString inicial = editor ? editor->text() : ultimoTextoEditor_;
    const auto texto = MostrarTeclado(2, inicial);
    // The text reaches a cell only through the editor: with no edit open it changes nothing.
    if (texto && celda.isValid()) {
        if (r->editor()) {
            r->editor()->setText(*texto);
            r->editor()->setFocus();
        } else {
            r->setCurrentIndex(celda);
            r->abrirEditor(*texto);
        }
    }
    QApplication::processEvents();
}

void frmTelefonos::on_toolFichero_buttonClicked(const QString& clave)
{
    if (clave == QLatin1String("buscar"))
        BuscarTelefono();
    else if (clave == QLatin1String("ayuda"))
        MostrarAyuda(QStringLiteral("frmTelefonos"));
    else if (clave == QLatin1String("salir"))
        close();
}

bool frmTelefonos::teclaPrevia(QKeyEvent* t)
{
    // Qt adds a modifier to keypad keys; it is dropped so that the exact comparisons below still
    // match.
    const auto m = t->modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier && t->key() == Qt::Key_B) {
        BuscarTelefono();
        return true;
    }
    if (m == Qt::ControlModifier && t->key() == Qt::Key_S) {
        close();
        return true;
    }
    if (t->key() == Qt::Key_F1 && m == Qt::NoModifier) {
        MostrarAyuda(QStringLiteral("frmTelefonos"));
        return true;
    }
    // Stored lines overwrite unsaved typing in their rows, while rows without a stored entry keep
    // theirs.
    if (t->key() == Qt::Key_F5 && m == Qt::NoModifier) {
        try {
            muestra_personales(tabFichero->currentIndex());
        } catch (const std::exception& e) {
            MostrarError(e);
        }
        return true;
    }
    return false;
}

void frmTelefonos::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!cargado_) {
        // Queued, so that the close runs after the show event has finished and not inside it.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (!centrada_) {
        centrada_ = true;
        CentrarFormulario(this);
    }
    rejillaActual()->setFocus();
}

void frmTelefonos::closeEvent(QCloseEvent* evento)
{
    // A second close event skips the save, because the first one has already closed the database.
    if (cargado_ && !cerrado_) {
        cerrado_ = true;
        rejillaActual()->confirmarEdicion();
        guarda_tab(tabFichero->currentIndex());
        try {
            agenda_.Close();
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    evento->accept();
}

} // namespace brv
