// The series window, and through it the record-window base: showing and
// browsing, adding, modifying and deleting with and without each right, the
// save question on every way out of a changed series, seek by code, the
// quick add and the code to show at activation, and a save that fails.

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/PantallaPrincipal.h"
#include "compliance/frmSerieFacturas.h"
#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "schema/ClasesDocumento.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;
using pruebas::DialogosGuion;

namespace {

// Exercises the series window against a test company with two invoice and two ticket series, one
// of each kind marked as default. Most tests open the window, queue the answers to the boxes it
// will show, call a command or send a key, and then compare both the screen and the table in the
// database. The answers must be queued before the command, because the boxes are answered while it
// runs. The user, the search window, the on-screen keyboard and the main window are global
// settings that the tests replace and that are cleared again afterwards.
const QString kTickets = QStringLiteral("Tickets de Venta");
const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kPregunta = QStringLiteral("La Serie actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
// Lets events run until the condition holds; false after two seconds.
bool esperarHasta(const std::function<bool()>& condicion)
{
    // At most 200 waits of 10 ms. The condition is tested before each wait, so one that already
    // holds costs nothing, and once more on return for a change in the last wait.
    for (int i = 0; i < 200 && !condicion(); ++i)
        QTest::qWait(10);
    return condicion();
}

// The refusal tests below show what each right covers: C92 adding and duplicating, C93 modifying
// and C94 deleting.
const QStringList kTodos{QStringLiteral("C92"), QStringLiteral("C93"), QStringLiteral("C94")};

// Keeps the open window and gives short ways to read it. The window is created by each test, not
// in SetUp, so that a test can first change the user or the table.
class VentanaSeries : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(), kTodos);
        // Makes the users sinC92, sinC93 and sinC94, each with all the rights but the one in its
        // name.
        for (const QString& falta : kTodos) {
            QStringList derechos = kTodos;
            derechos.removeAll(falta);
            empresa->usuario(QStringLiteral("sin") + falta, QString(), derechos);
        }
        UsuarioActual = QStringLiteral("ana");
        // The order of the codes matters to the tests: F23, F24, FS24, T1. The window opens on the
        // last, T1, which is neither a default nor in use.
        serie(QStringLiteral("F23"), QStringLiteral("Facturas 2023"), kFacturas, false);
        serie(QStringLiteral("F24"), QStringLiteral("Facturas 2024"), kFacturas, true);
        serie(QStringLiteral("FS24"), QStringLiteral("Tickets 2024"), kTickets, true);
        serie(QStringLiteral("T1"), QStringLiteral("Tickets mostrador"), kTickets, false);
    }
    void TearDown() override
    {
        // The window goes before the company whose data it shows. The search and keyboard hooks
        // are cleared because they may hold references to variables of a finished test.
        ventana.reset();
        RegistrarBuscador({});
        RegistrarTeclado({});
        UsuarioActual.clear();
        ConEmpresa::TearDown();
    }
    // Writes straight to the table, past the checks of the window, so it can set up a state that
    // the window itself might refuse.
    void serie(const QString& codigo, const QString& descripcion, const QString& documento, bool predeterminada)
    {
        empresa->insertar(kTablaSeries, {{QStringLiteral("SerieE"), codigo},
                                         {QStringLiteral("Descripcion"), descripcion},
                                         {QStringLiteral("Documento"), documento},
                                         {QStringLiteral("Predeterminada"), predeterminada}});
    }
    // Every series as "code|description|kind|default", in code order.
    QStringList tabla()
    {
        // Reads the database and not the window, so it shows what was really stored; comparing it
        // before and after proves that a refused command wrote nothing.
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [SerieE], [Descripcion], [Documento], [Predeterminada] FROM [SeriesFacturacion] "
                           "ORDER BY [SerieE]"));
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.value(0).toString() + QLatin1Char('|') + rs.value(1).toString() + QLatin1Char('|')
                     + rs.value(2).toString() + QLatin1Char('|') + (rs.value(3).toBool() ? "1" : "0");
        rs.Close();
        return r;
    }
    // Builds the window without showing it, which is enough for commands called directly. Any
    // window from before is destroyed.
    frmSerieFacturas& abrir()
    {
        ventana = std::make_unique<frmSerieFacturas>();
        return *ventana;
    }
    // For tests that need focus, keys or visibility: it waits until the window is active and lets
    // the pending events run, so the activation is over when the test begins.
    frmSerieFacturas& abrirVisible()
    {
        abrir();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        QApplication::processEvents();
        return *ventana;
    }
    QString codigo() const { return ventana->bdCampo[0]->text(); }
    QString nombre() const { return ventana->bdCampo[1]->text(); }
    // The codes in the order of the list on screen, which can differ from the order of tabla after
    // an add.
    QStringList lista() const
    {
        QStringList r;
        for (int i = 0; i < ventana->modeloLista().rowCount(); ++i)
            r << ventana->modeloLista().texto(i, 0);
        return r;
    }
    // Looks a toolbar button up by its object name. An unknown name is reported as a failure,
    // because the false returned would otherwise pass for a disabled button.
    bool activo(const char* clave) const
    {
        for (QAction* a : ventana->toolFichero->actions())
            if (a->objectName() == QString::fromUtf8(clave))
                return a->isEnabled();
        ADD_FAILURE() << "no button " << clave;
        return false;
    }
    static QString sinPermiso(const QString& usuario)
    {
        return QStringLiteral("El usuario actual ") + usuario + QStringLiteral(" no tiene acceso a esta opción.");
    }
    std::unique_ptr<frmSerieFacturas> ventana;
};

TEST_F(VentanaSeries, OpensOnTheLastSeriesWithEverySeriesListed)
{
    abrir();
    EXPECT_EQ(lista(), QStringList({"F23", "F24", "FS24", "T1"}));
    EXPECT_EQ(codigo(), QStringLiteral("T1"));
    EXPECT_EQ(nombre(), QStringLiteral("Tickets mostrador"));
    EXPECT_EQ(ventana->CmbDocumento->currentText(), kTickets);
    EXPECT_FALSE(ventana->chkPredeterminada->isChecked());
    // The code is the key of the series and can be typed only while adding.
    EXPECT_FALSE(ventana->bdCampo[0]->isEnabled());
    EXPECT_FALSE(activo("guardar"));
    EXPECT_TRUE(activo("eliminar"));
    EXPECT_EQ(ventana->lvLista->currentIndex().row(), 3);
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Serie Facturación"));
}

TEST_F(VentanaSeries, BrowsingStopsAtBothEnds)
{
    abrir();
    ventana->IrRegistroSiguiente();
    // Moving past the last series stays on it without any message, as does moving before the
    // first.
    EXPECT_EQ(codigo(), QStringLiteral("T1"));
    ventana->IrPrimerRegistro();
    EXPECT_EQ(codigo(), QStringLiteral("F23"));
    ventana->IrRegistroAnterior();
    EXPECT_EQ(codigo(), QStringLiteral("F23"));
    ventana->IrRegistroSiguiente();
    EXPECT_EQ(codigo(), QStringLiteral("F24"));
    ventana->IrUltimoRegistro();
    EXPECT_EQ(codigo(), QStringLiteral("T1"));
}

TEST_F(VentanaSeries, AnEmptyTableOffersOnlyAddHelpAndClose)
{
    // Emptied before the window is opened, so the test sees the state it starts in.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [SeriesFacturacion]"));
    abrir();
    for (const char* c : {"guardar", "cancelar", "eliminar", "primero", "anterior", "siguiente", "ultimo",
                          "actualizar", "buscar", "duplicar"}) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(activo(c));
    }
    EXPECT_TRUE(activo("añadir") && activo("ayuda") && activo("salir"));
    EXPECT_FALSE(ventana->bdCampo[0]->isEnabled() || ventana->bdCampo[1]->isEnabled());

    ventana->nuevo_registro();
    // Typed in small letters and stored as R1: the code is turned to capitals on saving.
    ventana->bdCampo[0]->setText(QStringLiteral("r1"));
    ventana->bdCampo[1]->setText(QStringLiteral("Rectificativas"));
    // The longest kind's name is stored whole.
    ventana->CmbDocumento->setCurrentText(kRectificativasVenta);
    EXPECT_TRUE(ventana->guarda_registro());
    EXPECT_EQ(tabla(), QStringList({"R1|Rectificativas|Facturas Rectificativas de Venta|0"}));
    // The first save takes the window out of its empty state and enables the commands again.
    EXPECT_TRUE(activo("eliminar") && activo("primero") && activo("buscar"));
    EXPECT_EQ(lista(), QStringList({"R1"}));
    EXPECT_EQ(codigo(), QStringLiteral("R1"));
}

TEST_F(VentanaSeries, ANewSeriesStartsOnTicketsAndKeepsTheDefaultBox)
{
    abrir();
    ventana->IrRegistroAnterior(); // FS24, a default series
    ventana->nuevo_registro();
    EXPECT_TRUE(ventana->EnAlta());
    EXPECT_TRUE(codigo().isEmpty() && nombre().isEmpty());
    EXPECT_TRUE(ventana->bdCampo[0]->isEnabled());
    EXPECT_EQ(ventana->CmbDocumento->currentText(), kTickets);
    // The kind goes back to tickets but the default box is not cleared: it keeps the tick of FS24,
    // the series shown before.
    EXPECT_TRUE(ventana->chkPredeterminada->isChecked());
    EXPECT_TRUE(activo("guardar") && activo("cancelar"));
    ventana->cancela_registro();
    // Cancelling an add returns to the series that was on screen, not to the last one.
    EXPECT_EQ(codigo(), QStringLiteral("FS24"));
}

TEST_F(VentanaSeries, MandatoryFieldsAndARepeatedCodeStopTheSave)
{
    abrir();
    const QStringList antes = tabla();
    ventana->nuevo_registro();
    // One answer is queued for each box. The checks run in order, the code first, then the name,
    // and the repeated code only once both are filled, so each save shows a single message.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_registro());
    ventana->bdCampo[0]->setText(QStringLiteral("N1"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_registro());
    ventana->bdCampo[0]->setText(QStringLiteral("fs24")); // exists, in another case
    ventana->bdCampo[1]->setText(QStringLiteral("Otra"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_registro());
    EXPECT_EQ(dialogos().textos(), QStringList({"Serie:. Campo a rellenar obligatorio.",
                                                "Nombre:. Campo a rellenar obligatorio.", "Este código ya existe."}));
    // A refused save leaves the add open so the user can correct it.
    EXPECT_TRUE(ventana->EnAlta());
    EXPECT_EQ(tabla(), antes);
}

// Each command refused for the one right it needs: the database stays as it was.
TEST_F(VentanaSeries, EachRightMissingLeavesTheDatabaseUnchanged)
{
    // The order receives the window as an argument because a new one is opened for each case.
    struct Caso {
        const char* nombre;
        QString usuario;
        std::function<void(frmSerieFacturas&)> orden;
    };
    const std::vector<Caso> casos = {
        {"add without C92", QStringLiteral("sinC92"), [](frmSerieFacturas& v) { v.nuevo_registro(); }},
        {"duplicate without C92", QStringLiteral("sinC92"), [](frmSerieFacturas& v) { v.duplica_registro(); }},
        {"modify without C93", QStringLiteral("sinC93"),
         [](frmSerieFacturas& v) {
             v.bdCampo[1]->setText(QStringLiteral("Cambiada"));
             v.guarda_registro();
         }},
        {"delete without C94", QStringLiteral("sinC94"), [](frmSerieFacturas& v) { v.elimina_registro(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set before the window is opened, so the whole case runs as this user.
        UsuarioActual = c.usuario;
        abrir();
        const QStringList antes = tabla();
        dialogos().responder(Respuesta::Aceptar);
        c.orden(*ventana);
        EXPECT_EQ(dialogos().textos(), QStringList({sinPermiso(c.usuario)}));
        // The box must be the critical one, not a plain notice.
        EXPECT_EQ(dialogos().preguntas().at(0).icono, Icono::Critico);
        EXPECT_EQ(tabla(), antes);
        EXPECT_FALSE(ventana->EnAlta());
        // Clears the recorded boxes, so the next case compares only its own.
        dialogos().reiniciar();
        // The refused change is still on screen, still to be saved or cancelled.
        if (ventana->Modificado()) {
            // Only the case without C93 gets here, since the others are refused before anything on
            // screen changes.
            EXPECT_EQ(nombre(), QStringLiteral("Cambiada"));
            ventana->cancela_registro();
        }
        ventana.reset();
    }
}

TEST_F(VentanaSeries, AddModifyAndDeleteWithTheRights)
{
    abrir();
    ventana->nuevo_registro();
    ventana->bdCampo[0]->setText(QStringLiteral("m1"));
    ventana->bdCampo[1]->setText(QStringLiteral("Mostrador 2"));
    ASSERT_TRUE(ventana->guarda_registro());
    // The new series is put at the end of the list and not in its place by code, between FS24 and
    // T1.
    EXPECT_EQ(lista(), QStringList({"F23", "F24", "FS24", "T1", "M1"}));

    // The same command now modifies: after the save the window is no longer adding.
    ventana->bdCampo[1]->setText(QStringLiteral("Mostrador dos"));
    EXPECT_TRUE(ventana->Modificado());
    ASSERT_TRUE(ventana->guarda_registro());
    EXPECT_FALSE(ventana->Modificado());
    EXPECT_EQ(ventana->modeloLista().texto(4, 1), QStringLiteral("Mostrador dos"));

    dialogos().responder(Respuesta::Si);
    ventana->elimina_registro();
    EXPECT_EQ(dialogos().textos(), QStringList({"Confirma la eliminación de la serie \nM1 - Mostrador dos"}));
    EXPECT_EQ(tabla(), QStringList({"F23|Facturas 2023|Facturas de Venta|0", "F24|Facturas 2024|Facturas de Venta|1",
                                    "FS24|Tickets 2024|Tickets de Venta|1", "T1|Tickets mostrador|Tickets de Venta|0"}));
    EXPECT_EQ(lista(), QStringList({"F23", "F24", "FS24", "T1"}));
    // By code the order was F23, F24, FS24, M1, T1, so FS24 comes before the deleted one, although
    // T1 was just above it in the list.
    EXPECT_EQ(codigo(), QStringLiteral("FS24")); // the previous series by code
}

TEST_F(VentanaSeries, DeletingTheFirstShowsTheNextAndTheOnlyLeavesTheEmptyState)
{
    // F23 and T1 are left, and neither is a default or in use, so nothing but the confirmation
    // stands before the deletion.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [SeriesFacturacion] WHERE [SerieE] <> 'T1' AND [SerieE] <> 'F23'"));
    abrir();
    ventana->IrPrimerRegistro();
    dialogos().responder(Respuesta::Si);
    ventana->elimina_registro();
    // There is no previous series to go to, so the next one is shown.
    EXPECT_EQ(codigo(), QStringLiteral("T1"));
    dialogos().responder(Respuesta::Si);
    ventana->elimina_registro();
    EXPECT_FALSE(ventana->HayRegistros());
    EXPECT_TRUE(codigo().isEmpty());
    EXPECT_TRUE(activo("añadir") && !activo("eliminar"));
    EXPECT_TRUE(tabla().isEmpty());
}

TEST_F(VentanaSeries, SeriesInUseOrDefaultAreNotDeleted)
{
    // An issued invoice in F23 is what makes the series count as used.
    empresa->insertar(QStringLiteral("Cabecera Facturas de Venta"),
                      {{QStringLiteral("Numero"), 2300001}, {QStringLiteral("SerieE"), QStringLiteral("F23")},
                       {QStringLiteral("NumeroE"), 1}, {QStringLiteral("Emitida"), true}});
    abrir();
    const QStringList antes = tabla();
    struct Caso { QString serie; QString mensaje; };
    // Each case is refused for a single reason: F23 has documents but is no default, and FS24 is a
    // default but has no documents.
    const Caso casos[] = {
        {QStringLiteral("F23"), QStringLiteral("No se puede eliminar la serie F23: hay documentos emitidos en ella "
                                               "(Facturas de Venta).")},
        {QStringLiteral("FS24"), QStringLiteral("No se puede eliminar la serie FS24: es la predeterminada de Tickets "
                                                "de Venta.\nMarque antes otra serie como predeterminada.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serie.toStdString());
        ASSERT_TRUE(ventana->buscarYMostrar(c.serie));
        dialogos().responder(Respuesta::Aceptar);
        ventana->elimina_registro();
        EXPECT_EQ(dialogos().textos(), QStringList({c.mensaje}));
        dialogos().reiniciar();
    }
    // Answering No to the confirmation deletes nothing either.
    ventana->buscarYMostrar(QStringLiteral("T1"));
    // T1 has neither obstacle, so this time the question is asked and the answer decides.
    dialogos().responder(Respuesta::No);
    ventana->elimina_registro();
    EXPECT_EQ(tabla(), antes);
}

TEST_F(VentanaSeries, TickingTheDefaultLeavesItTheOnlyOneOfItsKind)
{
    abrir();
    ventana->buscarYMostrar(QStringLiteral("F23"));
    ventana->chkPredeterminada->click();
    EXPECT_TRUE(ventana->Modificado());
    ASSERT_TRUE(ventana->guarda_registro());
    // Ticking F23 clears F24 in the same save. FS24 keeps its mark, because there is one default
    // for each kind and not one for the whole table.
    EXPECT_EQ(tabla(), QStringList({"F23|Facturas 2023|Facturas de Venta|1", "F24|Facturas 2024|Facturas de Venta|0",
                                    "FS24|Tickets 2024|Tickets de Venta|1", "T1|Tickets mostrador|Tickets de Venta|0"}));
}

TEST_F(VentanaSeries, MovingTheDefaultTicketSeriesToInvoicesLeavesTicketsWithout)
{
    abrir();
    ventana->buscarYMostrar(QStringLiteral("FS24"));
    ventana->CmbDocumento->setCurrentText(kFacturas);
    ASSERT_TRUE(ventana->guarda_registro());
    // FS24 takes its mark along to invoices, where it clears that of F24. This is allowed only
    // while no ticket has been issued, as the next test shows.
    EXPECT_EQ(tabla(), QStringList({"F23|Facturas 2023|Facturas de Venta|0", "F24|Facturas 2024|Facturas de Venta|0",
                                    "FS24|Tickets 2024|Facturas de Venta|1", "T1|Tickets mostrador|Tickets de Venta|0"}));
    // A kind without a default gives an empty code.
    EXPECT_EQ(seriePredeterminada(kTickets), QString());
}

// Once tickets have been issued, the same moves are refused with the reason
// and the table stays as it was; the kind is chosen from the fixed list only.
TEST_F(VentanaSeries, ASeriesChangeThatWouldBreakTheNumberingIsRefused)
{
    // One issued ticket in T1 is enough to bring in the rules for both T1 and FS24.
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"),
                      {{QStringLiteral("Numero"), 10000001}, {QStringLiteral("SerieE"), QStringLiteral("T1")},
                       {QStringLiteral("NumeroE"), 1}, {QStringLiteral("Emitida"), true}});
    abrir();
    EXPECT_FALSE(ventana->CmbDocumento->isEditable());
    QStringList clases;
    for (int i = 0; i < ventana->CmbDocumento->count(); ++i)
        clases << ventana->CmbDocumento->itemText(i);
    EXPECT_EQ(clases, QStringList({kTickets, kFacturas, kRectificativasVenta}));

    const QStringList antes = tabla();
    // The first two would leave tickets without a default, by clearing its mark or by changing its
    // kind. The third would change the kind of a series that already has numbered documents.
    const struct {
        const char* serie;
        std::function<void(frmSerieFacturas&)> cambio;
        const char* comienzo;
    } casos[] = {
        {"FS24", [](frmSerieFacturas& v) { v.chkPredeterminada->click(); },
         "La serie FS24 es la predeterminada de Tickets de Venta"},
        {"FS24", [](frmSerieFacturas& v) { v.CmbDocumento->setCurrentText(kFacturas); },
         "La serie FS24 es la predeterminada de Tickets de Venta"},
        {"T1", [](frmSerieFacturas& v) { v.CmbDocumento->setCurrentText(kFacturas); },
         "La serie T1 ya tiene documentos emitidos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.serie);
        ASSERT_TRUE(ventana->buscarYMostrar(QString::fromLatin1(c.serie)));
        c.cambio(*ventana);
        ASSERT_TRUE(ventana->Modificado());
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(ventana->guarda_registro());
        ASSERT_EQ(dialogos().textos().size(), 1);
        // Only the beginning is compared, enough to tell which of the two reasons was given.
        EXPECT_TRUE(dialogos().textos().at(0).startsWith(QString::fromUtf8(c.comienzo))) << dialogos().textos().at(0).toStdString();
        EXPECT_EQ(dialogos().preguntas().at(0).titulo, QStringLiteral("Serie Facturación"));
        EXPECT_EQ(tabla(), antes);
        EXPECT_TRUE(ventana->Modificado()); // what was chosen stays to be put right or cancelled
        // The change must be dropped here, or going to the next series would bring up the save
        // question.
        ventana->cancela_registro();
        dialogos().reiniciar();
    }
    EXPECT_EQ(seriePredeterminada(kTickets), QStringLiteral("FS24"));

    // Marking another ticket series as the default is the way to replace it.
    ASSERT_TRUE(ventana->buscarYMostrar(QStringLiteral("T1")));
    // This saves a new default and clears FS24 in one step, so tickets are not left without one at
    // any point.
    ventana->chkPredeterminada->click();
    ASSERT_TRUE(ventana->guarda_registro());
    EXPECT_EQ(seriePredeterminada(kTickets), QStringLiteral("T1"));
}

// The save question on every way out of a changed series: Yes saves, No
// drops the change, Cancel stays on the series with what was typed.
TEST_F(VentanaSeries, TheSaveQuestionOnEveryWayOut)
{
    // The search answers F23 without showing anything, so searching is one more way to leave T1.
    RegistrarBuscador([](const PeticionBusqueda&) {
        return ResultadoBusqueda{true, QStringLiteral("F23"), QStringLiteral("Facturas 2023")};
    });
    struct Salida {
        const char* nombre;
        std::function<void(frmSerieFacturas&)> salir;
        QString destino; // the series shown after leaving; "" when the window closes
    };
    // All of them start from T1, the series shown on opening. The destinations are those expected
    // after Yes or No; a refresh stays on the same series.
    const std::vector<Salida> salidas = {
        {"close", [](frmSerieFacturas& v) { v.close(); }, QString()},
        {"first", [](frmSerieFacturas& v) { v.IrPrimerRegistro(); }, QStringLiteral("F23")},
        {"previous", [](frmSerieFacturas& v) { v.IrRegistroAnterior(); }, QStringLiteral("FS24")},
        {"list click", [](frmSerieFacturas& v) { emit v.lvLista->clicked(v.modeloLista().index(1, 0)); },
         QStringLiteral("F24")},
        {"search", [](frmSerieFacturas& v) { v.busca_registro(); }, QStringLiteral("F23")},
        {"new record", [](frmSerieFacturas& v) { v.nuevo_registro(); }, QString()},
        {"refresh", [](frmSerieFacturas& v) { v.actualiza_tabla(); }, QStringLiteral("T1")},
    };
    const struct { Respuesta respuesta; const char* nombre; } respuestas[] = {
        {Respuesta::Si, "yes"}, {Respuesta::No, "no"}, {Respuesta::Cancelar, "cancel"}};
    // Seven ways out by three answers, each with a new window, so that no case inherits the state
    // of another.
    for (const Salida& s : salidas)
        for (const auto& r : respuestas) {
            SCOPED_TRACE(std::string(s.nombre) + " / " + r.nombre);
            abrirVisible();
            ventana->bdCampo[1]->setText(QStringLiteral("Cambiada"));
            ASSERT_TRUE(ventana->Modificado());
            dialogos().responder(r.respuesta);
            s.salir(*ventana);
            // Exactly one question: a way out that calls another command inside must not ask
            // twice.
            ASSERT_EQ(dialogos().textos(), QStringList({kPregunta}));
            EXPECT_EQ(dialogos().preguntas().at(0).botones, Botones::SiNoCancelar);
            EXPECT_EQ(dialogos().preguntas().at(0).titulo, QStringLiteral("Serie Facturación"));
            // Looks for the changed row in the database; it must be there after Yes and only then.
            const bool guardado = tabla().contains(QStringLiteral("T1|Cambiada|Tickets de Venta|0"));
            EXPECT_EQ(guardado, r.respuesta == Respuesta::Si);
            if (r.respuesta == Respuesta::Cancelar) {
                EXPECT_TRUE(ventana->isVisible());
                EXPECT_EQ(codigo(), QStringLiteral("T1"));
                EXPECT_EQ(nombre(), QStringLiteral("Cambiada"));
                EXPECT_TRUE(ventana->Modificado());
                // A click in the list has already moved its selection, so after Cancel it must go
                // back to the row of T1.
                EXPECT_EQ(ventana->lvLista->currentIndex().row(), 3);
                // Drops the change that was kept, which also shows that the stored name can still
                // be recovered.
                ventana->cancela_registro();
                EXPECT_EQ(nombre(), QStringLiteral("Tickets mostrador"));
            } else if (std::string(s.nombre) == "close") {
                EXPECT_FALSE(ventana->isVisible());
            } else if (std::string(s.nombre) == "new record") {
                EXPECT_TRUE(ventana->EnAlta());
            } else {
                EXPECT_EQ(codigo(), s.destino);
                EXPECT_FALSE(ventana->Modificado());
            }
            dialogos().reiniciar();
            ventana.reset();
            // After Yes the new name is in the table, so the old one is written back for the next
            // case.
            empresa->bd().Execute(
                QStringLiteral("UPDATE [SeriesFacturacion] SET [Descripcion] = 'Tickets mostrador' WHERE [SerieE] = 'T1'"));
        }
}

TEST_F(VentanaSeries, SearchAsksForTheSeriesTableAndShowsTheChoice)
{
    PeticionBusqueda pedida;
    RegistrarBuscador([&](const PeticionBusqueda& p) {
        // Keeps a copy of the request, to check below which table and fields the window asks for.
        pedida = p;
        return ResultadoBusqueda{true, QStringLiteral("f24"), QString()};
    });
    abrir();
    ventana->busca_registro();
    EXPECT_EQ(pedida.tabla, QStringLiteral("SeriesFacturacion"));
    EXPECT_EQ(pedida.Campo1, QStringLiteral("SerieE"));
    EXPECT_EQ(pedida.Campo2, QStringLiteral("Descripcion"));
    EXPECT_EQ(pedida.CampoBusqueda, QStringLiteral("Descripcion"));
    EXPECT_FALSE(pedida.Actualiza);
    // The search returned f24 in small letters; the series is found without regard to case, and
    // the list follows it.
    EXPECT_EQ(codigo(), QStringLiteral("F24"));
    EXPECT_EQ(ventana->lvLista->currentIndex().row(), 1);
}

TEST_F(VentanaSeries, TypingAnExistingCodeWhileAddingShowsThatSeries)
{
    abrirVisible();
    ventana->nuevo_registro();
    ventana->bdCampo[0]->setText(QStringLiteral("f23"));
    // Moving the focus off the code field is what starts the look-up, so the window has to be
    // visible and active.
    ventana->bdCampo[1]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The add is abandoned and the existing series is shown for browsing, with its code as stored.
    EXPECT_FALSE(ventana->EnAlta());
    EXPECT_EQ(codigo(), QStringLiteral("F23"));
    EXPECT_EQ(nombre(), QStringLiteral("Facturas 2023"));
}

TEST_F(VentanaSeries, QuickAddStartsOnTheGivenCodeAndClosesOnceSaved)
{
    abrirVisible();
    ventana->AltaRapida = QStringLiteral("Q1");
    // Called directly, since the window is already active and would not be activated again by
    // itself.
    ventana->activar();
    EXPECT_TRUE(ventana->EnAlta());
    EXPECT_EQ(codigo(), QStringLiteral("Q1"));
    ventana->bdCampo[1]->setText(QStringLiteral("Rápida"));
    EXPECT_TRUE(ventana->guarda_registro());
    EXPECT_TRUE(tabla().contains(QStringLiteral("Q1|Rápida|Tickets de Venta|0")));
    // The quick add is meant to return to whoever asked for it, so the window closes after a
    // successful save.
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(VentanaSeries, QuickAddWithoutTheAddRightStaysBrowsing)
{
    UsuarioActual = QStringLiteral("sinC92");
    abrir();
    ventana->AltaRapida = QStringLiteral("Q1");
    dialogos().responder(Respuesta::Aceptar);
    ventana->activar();
    EXPECT_EQ(dialogos().textos(), QStringList({sinPermiso(QStringLiteral("sinC92"))}));
    // The refusal leaves the window open on the last series, as if no quick add had been asked
    // for.
    EXPECT_FALSE(ventana->EnAlta());
    EXPECT_EQ(codigo(), QStringLiteral("T1"));
}

TEST_F(VentanaSeries, TheCodeToShowIsAppliedAtEveryActivation)
{
    abrir();
    ventana->CodigoBusqueda = QStringLiteral("fs24");
    ventana->activar();
    EXPECT_EQ(codigo(), QStringLiteral("FS24"));
    // Moves away first, so that the second activation has something to undo: the code to show is
    // kept after its first use.
    ventana->IrPrimerRegistro();
    ventana->activar();
    EXPECT_EQ(codigo(), QStringLiteral("FS24"));

    ventana->CodigoBusqueda = QStringLiteral("ZZ");
    dialogos().responder(Respuesta::Aceptar);
    ventana->activar();
    EXPECT_EQ(dialogos().textos(), QStringList({"No se encontró la serie  con código ZZ"}));
    // An unknown code gives a message and leaves the series on screen as it was.
    EXPECT_EQ(codigo(), QStringLiteral("FS24"));
}

TEST_F(VentanaSeries, TheActivationFollowsTheWindowBecomingActive)
{
    abrir();
    // Set before show, and activar is not called here: the window has to do that itself when it
    // becomes active.
    ventana->CodigoBusqueda = QStringLiteral("F24");
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    // The activation may arrive through the event loop after the window is active, so the code is
    // awaited and not read at once.
    EXPECT_TRUE(esperarHasta([&] { return codigo() == QStringLiteral("F24"); }));
}

TEST_F(VentanaSeries, InsideTheMainWindowTheActivationIsThatOfItsFrame)
{
    // Inside an MDI area the top-level window is the area, so the series window has to react to
    // its own frame being activated.
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    auto* v = new frmSerieFacturas;
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->CodigoBusqueda = QStringLiteral("F23");
    // The frame takes the window over, which is why it is created with new and not kept in
    // ventana.
    QMdiSubWindow* marco = area.addSubWindow(v);
    marco->show();
    area.setActiveSubWindow(marco);
    EXPECT_TRUE(esperarHasta([&] { return v->bdCampo[0]->text() == QStringLiteral("F23"); }));
    // Leaves F23 first. The second window then takes the activation away, so coming back to the
    // frame is a real change and must show F23 again.
    v->IrUltimoRegistro();
    auto* otra = area.addSubWindow(new QWidget);
    otra->show();
    area.setActiveSubWindow(otra);
    area.setActiveSubWindow(marco);
    EXPECT_TRUE(esperarHasta([&] { return v->bdCampo[0]->text() == QStringLiteral("F23"); }));
}

// On the salon's screen, inside the main window, the kind of a series of
// rectifying invoices, the longest, is shown whole.
TEST_F(VentanaSeries, TheLongestKindShowsWholeInsideTheMainWindow)
{
    empresa->insertar(kTablaSeries, {{"SerieE", "R24"}, {"Descripcion", "Rectificativas 2024"},
                                     {"Documento", kRectificativasVenta}, {"Predeterminada", true}});
    pruebas::PantallaPrincipal pantalla;
    auto* v = new frmSerieFacturas;
    v->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* marco = pantalla.area->addSubWindow(v);
    marco->show();
    QApplication::processEvents();
    // The kind has to be shown before the measuring, so that the combo is checked with its longest
    // text.
    ASSERT_TRUE(v->buscarYMostrar(QStringLiteral("R24")));
    QApplication::processEvents();
    EXPECT_EQ(v->CmbDocumento->currentText(), kRectificativasVenta);
    // Narrower than its size hint, the combo would cut the text.
    EXPECT_GE(v->CmbDocumento->width(), v->CmbDocumento->sizeHint().width());
    // Making room for the text must not push the frame out of the visible area.
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    // Saves a picture only if the variable names a folder; the result of the test does not depend
    // on it.
    if (const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS"); !carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("series-rectificativas.png")));
}

TEST_F(VentanaSeries, DuplicatingAsksForANumericCodeOfSixCharacters)
{
    abrir();
    // The answers are used in the order of the boxes: a code with letters, the notice that refuses
    // it, and a second code of seven digits.
    dialogos().responderTexto(QStringLiteral("abc"));
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responderTexto(QStringLiteral("1234567"));
    ventana->duplica_registro();
    EXPECT_EQ(dialogos().textos(), QStringList({"Introduzca el código de la nueva serie ",
                                                "Solo se permiten códigos numéricos",
                                                "Introduzca el código de la nueva serie "}));
    // 1234567 is cut to its first six characters, and the copy takes the other fields from T1, the
    // series on screen.
    EXPECT_TRUE(tabla().contains(QStringLiteral("123456|Tickets mostrador|Tickets de Venta|0")));
    EXPECT_EQ(codigo(), QStringLiteral("123456"));
    dialogos().reiniciar();

    // The same code again, now taken: it ends in a message and no second copy.
    dialogos().responderTexto(QStringLiteral("123456"));
    dialogos().responder(Respuesta::Aceptar);
    ventana->duplica_registro();
    EXPECT_EQ(dialogos().textos().last(), QStringLiteral("Ya existe una serie con ese código."));
}

TEST_F(VentanaSeries, ToolbarHintsAndTooltipsSpeakOfTheSeries)
{
    QMainWindow principal;
    // The hints are written in the status bar of the main window, so one has to be registered
    // before the buttons are tried.
    FijarFormularioPrincipal(&principal);
    abrir();
    const std::pair<const char*, const char*> pistas[] = {
        {"guardar", "Guarda los datos de la serie actual en disco."},
        {"cancelar", "Cancela el proceso de añadir o modificar una serie "},
        {"añadir", "Permite añadir una serie nuevo."},
        {"eliminar", "Elimina la serie mostrada actualmente."},
        {"primero", "Muestra los datos de la primera serie del fichero."},
        {"anterior", "Muestra los datos de la serie anterior."},
        {"siguiente", "Muestra los datos de la siguiente serie "},
        {"ultimo", "Muestra los datos de la ultima serie del fichero."},
        {"duplicar", "Guarda los datos de la serie actual con otro código."},
        {"salir", "Cierra esta ventana y vuelve al menu principal."},
    };
    // The toolbar must be laid out before the place of each button can be asked for.
    ventana->show();
    for (const auto& [clave, pista] : pistas) {
        SCOPED_TRACE(clave);
        QAction* a = ventana->toolFichero->findChild<QAction*>(QString::fromUtf8(clave));
        ASSERT_TRUE(a);
        const QPoint centro = ventana->toolFichero->actionGeometry(a).center();
        // A move with no button pressed, sent straight to the toolbar, so the test does not depend
        // on where the real pointer is.
        QMouseEvent mover(QEvent::MouseMove, centro, ventana->toolFichero->mapToGlobal(centro), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ventana->toolFichero, &mover);
        EXPECT_EQ(principal.statusBar()->currentMessage(), QString::fromUtf8(pista));
    }
    EXPECT_EQ(ventana->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->toolTip(),
              QStringLiteral("Guardar (Ctrl+G)"));
    // Entering a field clears the hint, so the text of the last button does not stay behind.
    QEvent entrar(QEvent::Enter);
    QApplication::sendEvent(ventana->bdCampo[1], &entrar);
    EXPECT_TRUE(principal.statusBar()->currentMessage().isEmpty());
    // The window goes first and then the pointer to the main window, because principal is
    // destroyed at the end of this test, before TearDown runs.
    ventana.reset();
    FijarFormularioPrincipal(nullptr);
}

TEST_F(VentanaSeries, KeysRunTheCommandsFromAnyField)
{
    abrirVisible();
    // The keys are sent to a text field on purpose: the commands must win over the editing keys of
    // the field.
    ventana->bdCampo[1]->setFocus();
    // With Shift it goes to the first series; the plain Ctrl+Right below moves on by one.
    QTest::keyClick(ventana->bdCampo[1], Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(codigo(), QStringLiteral("F23"));
    QTest::keyClick(ventana->bdCampo[1], Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(codigo(), QStringLiteral("F24"));
    ventana->bdCampo[1]->setText(QStringLiteral("Facturas dos mil veinticuatro"));
    QTest::keyClick(ventana->bdCampo[1], Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(ventana->Modificado());
    EXPECT_TRUE(tabla().contains(QStringLiteral("F24|Facturas dos mil veinticuatro|Facturas de Venta|1")));
    // Ctrl+C is the window's cancel, never the field's copy.
    ventana->bdCampo[1]->setText(QStringLiteral("Otra"));
    QTest::keyClick(ventana->bdCampo[1], Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(nombre(), QStringLiteral("Facturas dos mil veinticuatro"));

    // F12 goes back and forth between the list and the field that was in use.
    QTest::keyClick(ventana->bdCampo[1], Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), ventana->lvLista);
    QTest::keyClick(ventana->lvLista, Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), ventana->bdCampo[1]);

    // Enter moves on as Tab does; Escape in the name field drops the change.
    QTest::keyClick(ventana->bdCampo[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ventana->CmbDocumento);
    ventana->bdCampo[1]->setFocus();
    // Typed as real keys and not with setText, so the change arrives as it does from a user.
    QTest::keyClicks(ventana->bdCampo[1], QStringLiteral("xyz"));
    EXPECT_TRUE(ventana->Modificado());
    QTest::keyClick(ventana->bdCampo[1], Qt::Key_Escape);
    EXPECT_FALSE(ventana->Modificado());
    EXPECT_EQ(nombre(), QStringLiteral("Facturas dos mil veinticuatro"));
}

TEST_F(VentanaSeries, TheKeyboardButtonWritesIntoTheLastField)
{
    // Takes the place of the on-screen keyboard: it checks that it receives the present text of
    // the field and returns the new one.
    RegistrarTeclado([](int modelo, const QString& inicial) -> std::optional<QString> {
        EXPECT_EQ(modelo, 2);
        EXPECT_EQ(inicial, QStringLiteral("Tickets mostrador"));
        return QStringLiteral("Barra");
    });
    abrirVisible();
    ventana->bdCampo[1]->setFocus();
    // Lets the change of focus be noticed, since the button writes into the field that had it
    // last.
    QApplication::processEvents();
    ventana->btnTeclado->click();
    EXPECT_EQ(nombre(), QStringLiteral("Barra"));
    // Text from the keyboard counts as a change, so it will be saved or asked about like typed
    // text.
    EXPECT_TRUE(ventana->Modificado());
}

// A save that fails inside its transaction: nothing is stored, the box says
// so, and the window keeps what was typed and its state.
class SeriesQueFallan : public frmSerieFacturas {
protected:
    // Runs inside the transaction once the row has been written, so the exception has real changes
    // to undo.
    void despuesDeEscribir(dao::Database&, const QVariant&) override
    {
        throw dao::ErrorDao(dao::errDisco, QStringLiteral("Error de disco o de red"));
    }
};

TEST_F(VentanaSeries, AFailedSaveSaysSoAndKeepsWhatWasTyped)
{
    const QStringList antes = tabla();
    // A local window of the derived class, not ventana, opened on T1 like the others.
    SeriesQueFallan v;
    v.bdCampo[1]->setText(QStringLiteral("Cambiada"));
    // Making T1 the default also clears FS24 during the save, so the rollback has more than one
    // row to restore.
    v.chkPredeterminada->click();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.guarda_registro());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().at(0).contains(QStringLiteral("Error de disco o de red")));
    EXPECT_TRUE(dialogos().textos().at(0).contains(QStringLiteral("No se han podido guardar los datos")));
    EXPECT_EQ(tabla(), antes); // the default flags cleared in the same transaction came back too
    EXPECT_EQ(v.bdCampo[1]->text(), QStringLiteral("Cambiada"));
    EXPECT_TRUE(v.chkPredeterminada->isChecked());
    EXPECT_TRUE(v.Modificado());
    dialogos().reiniciar();

    // Yes to the save question with a save that fails stays on the series.
    dialogos().responder(Respuesta::Si);
    // Two boxes follow each other: the save question, answered Yes, and then the error message of
    // the failed save.
    dialogos().responder(Respuesta::Aceptar);
    v.IrPrimerRegistro();
    // A failed save counts as a Cancel: the move to the first series is not made.
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("T1"));
    EXPECT_EQ(v.bdCampo[1]->text(), QStringLiteral("Cambiada"));
    dialogos().reiniciar();

    // A new series that fails is not stored and the add goes on.
    v.cancela_registro();
    // The earlier change was cancelled just before, so starting the add brings up no question.
    v.nuevo_registro();
    v.bdCampo[0]->setText(QStringLiteral("N1"));
    v.bdCampo[1]->setText(QStringLiteral("Nueva"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.guarda_registro());
    EXPECT_TRUE(v.EnAlta());
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("N1"));
    // The list must not show the new series either, since it is not in the table.
    EXPECT_EQ(v.modeloLista().rowCount(), 4);
    EXPECT_EQ(tabla(), antes);
}

} // namespace
