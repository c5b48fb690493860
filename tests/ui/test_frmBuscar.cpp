// The search dialog driven headless: choosing, multiple choice, the
// remembered field, the placeholder row, a table that does not exist yet,
// sorting by a header, the keyboard button, and the enlarged touch layout
// on a 1024 × 768 screen.

#include "apoyo/EmpresaPrueba.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "schema/Esquema.h"
#include "platform/settings/Configuracion.h"
#include "ui/frmBuscar.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// Adds four clients to the test company. Their codes 1 to 4 follow the order of their names, so in
// the ascending list row 0 is code 1 and row 3 is code 4; the expected results below count on it.
class VentanaBuscar : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // The base has to run first, since the inserts below go through the company it sets up.
        ConEmpresa::SetUp();
        const char* nombres[] = {"Ana Ruiz", "Bea Sanz", "Carla Vidal", "Diana Gil"};
        int codigo = 1;
        for (const char* n : nombres)
            empresa->insertar("Clientes", {{"Codigo", codigo++}, {"Razon Social", QString::fromUtf8(n)},
                                           {"Poblacion", "Bilbao"}});
        // Drops what an earlier test may have stored here, such as a remembered search field,
        // which would win over the field a test expects.
        BorrarConfiguracion(QStringLiteral("Empresa"));
    }
    // The fields are set before show because opening already uses them: with actualiza the list is
    // filled at once, without it the list stays empty until CargarLista or another refill. show
    // does not block, so the test can go on driving the dialog.
    std::unique_ptr<frmBuscar> abrir(bool actualiza, bool multiple = false)
    {
        auto d = std::make_unique<frmBuscar>();
        d->tabla = QStringLiteral("Clientes");
        d->Campo1 = QStringLiteral("Codigo");
        d->Campo2 = QStringLiteral("Razon Social");
        d->Actualiza = actualiza;
        d->SeleccionMultiple = multiple;
        d->show();
        return d;
    }
    // Moves the highlight without a click, so in multiple choice the row's check mark does not
    // change.
    static void resaltar(frmBuscar& d, int fila) { d.lvRegistros->setCurrentIndex(d.Registros().index(fila, 0)); }
    // A touch on a row (anywhere on it) and on a column header.
    static void tocarFila(frmBuscar& d, int fila)
    {
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the table itself.
        const QRect r = d.lvRegistros->visualRect(d.Registros().index(fila, 1));
        QTest::mouseClick(d.lvRegistros->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void tocarCabecera(frmBuscar& d, int columna)
    {
        QHeaderView* h = d.lvRegistros->horizontalHeader();
        // The middle of the section: one starting at 100 and 200 wide is hit at 200. Near an edge
        // the press could be taken as a column resize.
        const QPoint p(h->sectionViewportPosition(columna) + h->sectionSize(columna) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    }
};

} // namespace

TEST_F(VentanaBuscar, ChoosingHandsBackTheHighlightedRow)
{
    auto d = abrir(true);
    EXPECT_EQ(d->etiCampo[5]->text(), QStringLiteral("Registros mostrados: 4"));
    // Rows count from 0, so row 2 is the third client, code 3. Resultado1 carries Campo1 and
    // Resultado2 carries Campo2.
    resaltar(*d, 2);
    d->on_btnSeleccionar_clicked();
    EXPECT_TRUE(d->Eleccion);
    EXPECT_EQ(d->Resultado1, QStringLiteral("3"));
    EXPECT_EQ(d->Resultado2, QStringLiteral("Carla Vidal"));
}

TEST_F(VentanaBuscar, SearchThatFindsNothingOffersThePlaceholder)
{
    auto d = abrir(false);
    d->texBusqueda->setText(QStringLiteral("zzz"));
    d->CargarLista();
    // The placeholder takes up row 0 but is not counted, hence the 0 in the label below.
    EXPECT_EQ(d->Registros().texto(0, 0), kNinguno);
    EXPECT_EQ(d->etiCampo[5]->text(), QStringLiteral("Registros mostrados: 0"));
    d->on_btnSeleccionar_clicked();
    // Choosing the placeholder is a real choice of nothing: Eleccion is true with empty results,
    // which a caller can tell from a cancelled dialog.
    EXPECT_TRUE(d->Eleccion);
    EXPECT_TRUE(d->Resultado1.isEmpty());
    EXPECT_TRUE(d->Resultado2.isEmpty());
}

// Without a fill there is not even a placeholder row, so Eleccion stays false, unlike after a
// search that finds nothing.
TEST_F(VentanaBuscar, ChoosingBeforeAnyFillChoosesNothing)
{
    auto d = abrir(false);
    d->on_btnSeleccionar_clicked();
    EXPECT_FALSE(d->Eleccion);
    EXPECT_TRUE(d->Resultado1.isEmpty());
}

TEST_F(VentanaBuscar, MultipleChoiceInListOrder)
{
    // Old contents, to show that a choice replaces the shared list instead of adding to it.
    SeleccionBusqueda = {QStringLiteral("viejo"), QStringLiteral("de antes")};
    auto d = abrir(true, true);
    // Each touch flips a row's check mark: rows 2 and 0 end checked, row 3 is checked and
    // unchecked again. The result is 1, 3, in list order and not in the order of the touches.
    tocarFila(*d, 2);
    tocarFila(*d, 0);
    tocarFila(*d, 3);
    tocarFila(*d, 3);
    // The highlight goes to a row that is not checked: Resultado1 gives its code, 2, while
    // SeleccionBusqueda leaves it out.
    resaltar(*d, 1);
    d->on_btnSeleccionar_clicked();
    EXPECT_EQ(SeleccionBusqueda, (QStringList{"1", "3"}));
    EXPECT_EQ(d->Resultado1, QStringLiteral("2")) << "the highlighted row, checked or not";

    auto otra = abrir(true, true);
    resaltar(*otra, 3);
    otra->on_btnSeleccionar_clicked();
    EXPECT_EQ(SeleccionBusqueda, QStringList{"4"}) << "none checked: the highlighted row alone";
}

TEST_F(VentanaBuscar, FieldIsRememberedOnlyWhenChosen)
{
    {
        auto d = abrir(false);
        d->comCampoBusqueda->setCurrentText(QStringLiteral("Poblacion"));
        // Cancelling must not store the changed field; the next dialog opens on Razon Social, its
        // Campo2.
        d->on_btnCancelar_clicked();
        EXPECT_FALSE(d->Eleccion);
    }
    EXPECT_EQ(abrir(false)->comCampoBusqueda->currentText(), QStringLiteral("Razon Social"));
    {
        // Filled on opening, so that there is a row to choose.
        auto d = abrir(true);
        d->comCampoBusqueda->setCurrentText(QStringLiteral("Poblacion"));
        d->on_btnSeleccionar_clicked();
    }
    // Built by hand because abrir does not set CampoBusqueda. The field asked for loses to the
    // remembered one in the search box but still goes to the range box.
    auto d = std::make_unique<frmBuscar>();
    d->tabla = QStringLiteral("Clientes");
    d->Campo1 = QStringLiteral("Codigo");
    d->Campo2 = QStringLiteral("Razon Social");
    d->CampoBusqueda = QStringLiteral("Domicilio");
    d->show();
    EXPECT_EQ(d->comCampoBusqueda->currentText(), QStringLiteral("Poblacion")) << "the remembered field wins";
    EXPECT_EQ(d->comCampoSeleccion->currentText(), QStringLiteral("Domicilio"));
}

TEST_F(VentanaBuscar, TableNotYetInTheDatabaseIsToldNotFailed)
{
    // A company whose database lacks one of the catalogue's tables.
    empresa->bd().DeleteTableDef(QStringLiteral("Formas de Pago"));
    // The answer has to be ready before show, because the message comes up while the dialog opens.
    dialogos().responder(Respuesta::Aceptar);
    frmBuscar d;
    d.tabla = QStringLiteral("Formas de Pago");
    d.Campo1 = QStringLiteral("Codigo");
    d.Campo2 = QStringLiteral("Nombre");
    // Makes show itself read the table that was just deleted.
    d.Actualiza = true;
    d.show();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_EQ(dialogos().textos().front(), TextoTablaInexistente(d.tabla));
    // After the message the dialog stays usable: it offers the placeholder, and choosing that
    // gives empty results.
    EXPECT_EQ(d.Registros().texto(0, 0), kNinguno);
    d.on_btnSeleccionar_clicked();
    EXPECT_TRUE(d.Eleccion);
    EXPECT_TRUE(d.Resultado1.isEmpty());
}

TEST_F(VentanaBuscar, HeaderClicksSortAndReverse)
{
    auto d = abrir(true);
    tocarCabecera(*d, 1);
    EXPECT_EQ(d->Registros().texto(0, 1), QStringLiteral("Ana Ruiz")) << "another column starts ascending";
    // The first click alone proves little, as Ana also comes first by code; the reversal to Diana
    // shows that the names are what is sorted.
    tocarCabecera(*d, 1);
    EXPECT_EQ(d->Registros().texto(0, 1), QStringLiteral("Diana Gil")) << "a second click reverses";
    // The descending order is not carried over to the other column, or code 4 would come first.
    tocarCabecera(*d, 0);
    EXPECT_EQ(d->Registros().texto(0, 0), QStringLiteral("1"));
}

TEST_F(VentanaBuscar, KeyboardFillsTheSearchTextAndRefills)
{
    // Takes the place of the on-screen keyboard: it checks the mode and the starting text it is
    // handed and answers with the text as if typed.
    RegistrarTeclado([](int modo, const QString& inicial) -> std::optional<QString> {
        EXPECT_EQ(modo, 2);
        EXPECT_EQ(inicial, QStringLiteral("x"));
        return QStringLiteral("bea");
    });
    auto d = abrir(false);
    d->texBusqueda->setText(QStringLiteral("x"));
    d->texBusqueda->setFocus();
    d->activateWindow();
    // Lets the pending focus events arrive, since DestinoTeclado depends on which box has the
    // focus; 2 is the search text.
    QApplication::processEvents();
    if (d->DestinoTeclado() != 2)
        GTEST_SKIP() << "the platform gives no focus events";
    d->on_btnTeclado_clicked();
    EXPECT_EQ(d->texBusqueda->text(), QStringLiteral("bea"));
    // The list was empty until now, so this row shows that accepting the text also ran the search.
    // Lower-case bea finds Bea Sanz.
    EXPECT_EQ(d->Registros().texto(0, 1), QStringLiteral("Bea Sanz"));
    RegistrarTeclado({});
}

TEST_F(VentanaBuscar, RangeModeWithTypedValues)
{
    auto d = abrir(false);
    // setChecked does not emit clicked, so the slot is called by hand.
    d->optSeleccion->setChecked(true);
    d->on_optSeleccion_clicked();
    d->comCampoSeleccion->setCurrentText(QStringLiteral("Codigo"));
    // Both ends belong to the range: 2 to 3 lists codes 2 and 3, so row 1 is Carla Vidal.
    d->texSeleccion[0]->setText(QStringLiteral("2"));
    d->texSeleccion[1]->setText(QStringLiteral("3"));
    d->CargarLista();
    EXPECT_EQ(d->etiCampo[5]->text(), QStringLiteral("Registros mostrados: 2"));
    EXPECT_EQ(d->Registros().texto(1, 1), QStringLiteral("Carla Vidal"));
}

TEST_F(VentanaBuscar, CoreSearchOpenerReachesTheDialog)
{
    // Connects the core's MostrarBusqueda to this dialog, so the test needs no direct call to it.
    InstalarDialogosBusqueda();
    // MostrarBusqueda does not return until the dialog closes, so the choice is queued first and
    // runs inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmBuscar*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->lvRegistros->setCurrentIndex(d->Registros().index(1, 0));
        d->on_btnSeleccionar_clicked();
    });
    PeticionBusqueda p;
    p.tabla = QStringLiteral("Clientes");
    p.Campo1 = QStringLiteral("Codigo");
    p.Campo2 = QStringLiteral("Razon Social");
    p.Actualiza = true;
    const ResultadoBusqueda r = MostrarBusqueda(p);
    OlvidarVentanas();
    EXPECT_TRUE(r.Eleccion);
    EXPECT_EQ(r.Resultado1, QStringLiteral("2"));
    EXPECT_EQ(r.Resultado2, QStringLiteral("Bea Sanz"));
}

TEST_F(VentanaBuscar, PhoneBookHandsBackTheEntrysLetter)
{
    // The phone book is a database of its own, apart from the company's; the table name Telefonos
    // alone leads the dialog to it.
    pruebas::CrearBaseDatos(QStringLiteral("AGENDA.MDB"), esquema::TablasAgenda());
    {
        dao::Database agenda = dao::Database::OpenDatabase(QStringLiteral("AGENDA.MDB"));
        pruebas::Insertar(agenda, "Telefonos", {{"Letra", "3"}, {"Linea", 1}, {"Nombre", "Gloria"}, {"Telefono", "600111222"},
                                                {"Correo", "gloria@ejemplo.es"}});
        pruebas::Insertar(agenda, "Telefonos", {{"Letra", "6"}, {"Linea", 1}, {"Nombre", "Marta"}, {"Telefono", "600333444"}});
        agenda.Close();
    }
    frmBuscar d;
    d.tabla = QStringLiteral("Telefonos");
    d.Campo1 = QStringLiteral("Nombre");
    d.Campo2 = QStringLiteral("Telefono");
    d.CampoBusqueda = QStringLiteral("Nombre");
    d.show();
    EXPECT_EQ(d.comCampoBusqueda->currentText(), QStringLiteral("Nombre"));
    // Range mode is ignored in the phone book: every entry is listed.
    d.optSeleccion->setChecked(true);
    // No name lies between zz and zz, so if the range were applied the count would be 0 and not 2.
    d.texSeleccion[0]->setText(QStringLiteral("zz"));
    d.texSeleccion[1]->setText(QStringLiteral("zz"));
    d.CargarLista();
    EXPECT_EQ(d.etiCampo[5]->text(), QStringLiteral("Registros mostrados: 2"));
    d.lvRegistros->setCurrentIndex(d.Registros().index(0, 0));
    d.on_btnSeleccionar_clicked();
    EXPECT_EQ(d.Resultado1, QStringLiteral("Gloria"));
    // For this table the second result is the entry's Letra, not the telephone number that Campo2
    // names.
    EXPECT_EQ(d.Resultado2, QStringLiteral("3"));
}

// The touch variants on the till's 1024 × 768 screen, opened over the ticket
// screen (which fills the screen) and over the agenda: the enlarged dialog,
// title bar included, and its buttons lie whole on the screen, and its
// layout is not squeezed below what its controls need.
TEST_F(VentanaBuscar, TheEnlargedTouchLayoutLiesWholeOnTheTillsScreen)
{
    // The checks below are measured against this size, so on another screen the test stops here.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1024, 768))
        << "this binary runs on a 1024 × 768 screen";
    struct Caso {
        int modelo;
        const char* tabla;
        const char* campo1;
        const char* campo2;
        const char* titulo;
        QRect sobre; // the window it is opened from
    };
    // One opener fills the screen and the other is smaller and off the corner, so placing the
    // dialog over its opener is tried both ways. The titles are expected to follow from modelo and
    // tabla, as the test sets none.
    const Caso casos[] = {
        {100, "Cabecera Tickets de Venta", "Numero", "Fecha", "Puestos Ocupados", QRect(0, 0, 1024, 768)},
        {200, "Articulos", "Referencia", "Descripcion", "Asignar Artículo", QRect(100, 40, 800, 600)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        QWidget desde;
        desde.setGeometry(c.sobre);
        desde.show();
        // Declared after its parent so that it is destroyed first; the other way round the parent
        // would delete a child that lives on the stack.
        frmBuscar d(&desde);
        d.modelo = c.modelo;
        d.tabla = QString::fromUtf8(c.tabla);
        d.Campo1 = QString::fromUtf8(c.campo1);
        d.Campo2 = QString::fromUtf8(c.campo2);
        d.Actualiza = true;
        d.show();
        // Lets the layout settle before anything is measured.
        QApplication::processEvents();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
        // The frame as a window manager draws it: the window and a title bar
        // above its contents, its top-left where the window was moved to.
        const QRect marco(d.pos(), d.size() + QSize(0, kAltoBarraTitulo));
        // The title bar counts, so a dialog 768 high would fail even at the very top of the
        // screen.
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(marco))
            << marco.x() << "," << marco.y() << " " << marco.width() << "×" << marco.height();
        // Below this height the layout would have to squeeze or overlap its controls.
        EXPECT_GE(d.height(), d.minimumSizeHint().height());
        for (QPushButton* b : {d.btnSeleccionar, d.btnCancelar, d.btnActualizar}) {
            EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
            // The button's corner is turned into dialog coordinates first, because a button may
            // sit inside a nested container.
            EXPECT_TRUE(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size()))) << b->text().toStdString();
        }
        // Still the enlarged list, as wide as the screen allows.
        EXPECT_EQ(d.lvRegistros->font().pointSize(), 24);
        // Leaves at most 24 of the 1024 pixels unused.
        EXPECT_GE(d.width(), 1000);
    }
}
