// The zones window offscreen: the empty table, the codes it proposes (a
// code past 99 stored and found again whole), the rights and the mandatory
// fields, a store the database refuses, deleting (zone 0 never, a zone that
// customers name with their count), the duplicate, the customers tab, the
// statistics and accumulations tabs with their printed titles, the notes'
// Enter, the opening by name and the quick add; and each tab on the
// salon's 1024 × 768 screen. The figures are those worked out in
// ApoyoZonas.h.

#include "ApoyoZonas.h"

#include "apoyo/PantallaPrincipal.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "masters/ventanas/frmZonas.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "ui/GraficoAcumulados.h"
#include "ui/PestanasHistorial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

// C51 opens a customer from the customers tab, C52 adds and duplicates, C53 saves a change and C54
// deletes. The tests take one away from this list and expect the refusal.
const QStringList kDerechosZonas{"C51", "C52", "C53", "C54"};

// Reads the text the table shows, through the view's own model, so amounts and dates are compared
// as formatted ("55,50", "20-06-2024") and not as numbers.
QString CeldaZona(const QTableView* t, int fila, int columna)
{
    return t->model()->index(fila, columna).data().toString();
}

// Goes down the rows in the order shown, so comparing the result with a list checks the order and
// the number of rows as well as the texts. An empty table gives an empty list.
QStringList ColumnaZona(const QTableView* t, int columna)
{
    QStringList r;
    for (int f = 0; f < t->model()->rowCount(); ++f)
        r << CeldaZona(t, f, columna);
    return r;
}

// Each test works on one window, held in v, over the zones and customers that the base prepares.
// The current user, ana, holds the four zone rights unless a test changes UsuarioActual.
class VentanaZonas : public pruebas::ConZonas {
protected:
    // The base goes first, as the lines after it already use empresa. User and rights must be
    // there before a window is opened or a command tried.
    void SetUp() override
    {
        ConZonas::SetUp();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(), kDerechosZonas);
        UsuarioActual = QStringLiteral("ana");
        // Opening a customer notes its code in abiertos and shows no window, so a test can tell
        // which customer was asked for and how many times. The function keeps this, so it must be
        // forgotten before the fixture goes.
        RegistrarVentana(QStringLiteral("frmClientes"),
                         [this](const AperturaVentana& a) { abiertos << "frmClientes " + a.CodigoBusqueda; });
    }
    // The window goes before the data of the base it was opened on. The registered openers and the
    // current user are global: left in place, they would reach the next test, the first with a
    // pointer to a fixture already destroyed.
    void TearDown() override
    {
        v.reset();
        OlvidarVentanas();
        UsuarioActual.clear();
        ConZonas::TearDown();
    }
    // Builds a window and, given a code, goes to that zone; without one it stays on what it shows
    // by itself. A window still in v is destroyed after the new one is built, so the loops reset v
    // first. The reference lasts until v is reset or filled again.
    frmZonas& abrir(const QString& codigo = QString())
    {
        v = std::make_unique<frmZonas>();
        if (!codigo.isEmpty()) {
            EXPECT_TRUE(v->buscarYMostrar(codigo));
        }
        return *v;
    }
    // For the tests that press keys or ask who has the focus: QApplication::focusWidget() gives
    // nothing while no window of the program is active, so this waits until the window is.
    frmZonas& abrirVisible(const QString& codigo)
    {
        abrir(codigo);
        v->show();
        QApplication::setActiveWindow(v.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(v.get()));
        QApplication::processEvents();
        return *v;
    }
    // Every zone as "code|name|notes", in code order.
    QStringList zonas() { return empresa->filas(QStringLiteral("Zonas"), {"Codigo", "Nombre", "Observaciones"}); }
    // Field 0 is the code and field 1 the name.
    QString texto(int i) const { return v->textoCampo(i); }
    // Sets the text without keys and without moving the focus, so neither the two-digit limit on
    // typing nor the lookup made on leaving the code field is put to the test by it.
    void poner(int i, const QString& t) { v->campo(i)->setText(t); }
    // The text of a PDF the list printer wrote while `imprimir` ran.
    static QString ImpresoEnPdf(const std::function<void()>& imprimir)
    {
        QTemporaryDir carpeta;
        const QString pdf = carpeta.filePath(QStringLiteral("salida.pdf"));
        // The list of printers and the program's printer are settings that outlast this call. Both
        // are replaced before printing and put back below, so that no later print looks for a file
        // in the temporary folder.
        FijarConsultaImpresoras([] { return QStringList{QStringLiteral("PDF")}; });
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf));
        imprimir();
        FijarImpresoraPrograma(nullptr);
        FijarConsultaImpresoras({});
        QProcess p;
        // Needs pdftotext on the machine. "-layout" keeps the columns of a row on one line and "-"
        // sends the text to standard output. If the program is missing or takes over 30 seconds,
        // the wait returns false and the test fails there.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    std::unique_ptr<frmZonas> v;
    QStringList abiertos;
};

TEST_F(VentanaZonas, AnEmptyTableOffersOnlyAddingAndCancellingGoesBackToIt)
{
    // The zones go before the window opens, so it starts with nothing to show.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Zonas]"));
    frmZonas& f = abrir();
    // The enabled buttons by object name, in toolbar order and without separators. It is a
    // function because the same list is asked for before adding and after cancelling.
    const auto activos = [&f] {
        QStringList r;
        for (QAction* a : f.toolFichero->actions())
            if (!a->isSeparator() && a->isEnabled())
                r << a->objectName();
        return r;
    };
    EXPECT_EQ(activos(), QStringList({"añadir", "ayuda", "salir"}));
    for (QWidget* w : std::initializer_list<QWidget*>{f.campo(0), f.campo(1), f.Observaciones, f.lvClientes,
                                                      f.historial->lvEstadisticas, f.historial->lvAcumulados})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // With no zone shown the customers tab has nothing to list.
    f.CargarClientesZona();
    EXPECT_EQ(f.lvClientes->model()->rowCount(), 0);

    f.nuevo_registro();
    ASSERT_TRUE(f.EnAlta());
    // With no zone to count from, the proposal is 1 and not 0. With zones present it is the
    // highest code plus one, as the next test shows.
    EXPECT_EQ(texto(0), QStringLiteral("1"));
    EXPECT_TRUE(f.Observaciones->isEnabled());
    // Cancelling drops the proposed code without a question, and the table stays empty.
    f.cancela_registro();
    EXPECT_FALSE(f.EnAlta());
    EXPECT_EQ(activos(), QStringList({"añadir", "ayuda", "salir"}));
    EXPECT_TRUE(zonas().isEmpty());
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaZonas, TheProposedCodeFitsTheCodeFieldAndIsStoredAndFoundAgainWhole)
{
    struct Caso {
        const char* nombre;
        std::vector<int> mas; // zones added before the window opens (0, 7 and 8 are there)
        const char* propuesto;
        const char* lista;    // the new zone's row in the list
    };
    // The proposal follows the highest code and does not fill gaps: with 0, 3, 7, 8 and 12 it is
    // 13, although 1 is free. The list pads to two digits (9 is "09") but does not shorten 100.
    const Caso casos[] = {
        {"AfterTheLastCode", {}, "9", "09"},
        {"ThreeSevenAndTwelve", {3, 12}, "13", "13"},
        {"PastNinetyNine", {99}, "100", "100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database, so each starts again from zones 0, 7 and 8, whatever the
        // case before it stored.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Zonas] WHERE [Codigo] NOT IN (0, 7, 8)"));
        for (int z : c.mas)
            Zona(empresa->bd(), z, QStringLiteral("Otra"));
        frmZonas& f = abrir();
        f.nuevo_registro();
        ASSERT_TRUE(f.EnAlta());
        EXPECT_EQ(texto(0), QString::fromLatin1(c.propuesto));
        poner(1, QStringLiteral("Centro"));
        ASSERT_TRUE(f.guarda_registro());
        EXPECT_TRUE(zonas().contains(QString::fromLatin1(c.propuesto) + QStringLiteral("|Centro|")));
        // The new zone has the highest code, so its row is the last of the list.
        EXPECT_EQ(f.modeloLista().texto(f.modeloLista().rowCount() - 1, 0), QString::fromLatin1(c.lista));
        // Shown again whole, from another zone, by its list row.
        ASSERT_TRUE(f.buscarYMostrar(QStringLiteral("7")));
        // The row has to lead back to the full code. Were 100 cut to two digits on the way, this
        // click would show another zone or none.
        emit f.lvLista->clicked(f.lvLista->model()->index(f.modeloLista().rowCount() - 1, 0));
        EXPECT_EQ(texto(0), QString::fromLatin1(c.propuesto));
        EXPECT_EQ(texto(1), QStringLiteral("Centro"));
        v.reset();
    }
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaZonas, ACodeTypedHasTwoDigitsAndAnExistingOneGetsTheNextFreeCode)
{
    // With 99 taken the proposal is 100, the first code longer than the two digits that can be
    // typed.
    Zona(empresa->bd(), 99, QStringLiteral("Última"));
    frmZonas& f = abrirVisible(QStringLiteral("7"));
    f.nuevo_registro();
    ASSERT_EQ(texto(0), QStringLiteral("100"));
    // Typing over the proposal takes two digits again.
    f.campo(0)->selectAll();
    // The third key is dropped: "123" leaves "12". The limit holds for typing, while the 100
    // proposed by the window stood whole in the same field.
    QTest::keyClicks(f.campo(0), QStringLiteral("123"));
    EXPECT_EQ(texto(0), QStringLiteral("12"));
    f.campo(0)->selectAll();
    QTest::keyClicks(f.campo(0), QStringLiteral("8"));
    // Saved on code 8, which exists, from the code field: the next free code again.
    poner(1, QStringLiteral("Repetida"));
    // Answers are queued before the call that asks, here and in the other tests, because the box
    // is answered while guarda_registro is still running.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(f.guarda_registro());
    EXPECT_EQ(dialogos().textos(), QStringList{"Este código ya existe."});
    // The refused save leaves the addition open, changes the 8 to the free code 100 and puts the
    // focus on the code. The count stays at four zones: 0, 7, 8 and 99.
    EXPECT_TRUE(f.EnAlta());
    EXPECT_EQ(texto(0), QStringLiteral("100"));
    EXPECT_EQ(QApplication::focusWidget(), f.campo(0));
    EXPECT_EQ(zonas().size(), 4);
    // Leaving the code field on code 8 shows that zone instead.
    f.campo(0)->selectAll();
    QTest::keyClicks(f.campo(0), QStringLiteral("8"));
    // Moving the focus is what starts the lookup. Code 8 exists, so the addition ends and the
    // typed "Repetida" gives way to the stored "Sur", with nothing written.
    f.campo(1)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(f.EnAlta());
    EXPECT_EQ(texto(1), QStringLiteral("Sur"));
    EXPECT_EQ(zonas().size(), 4);
}

TEST_F(VentanaZonas, EachCommandWithoutItsRightChangesNothing)
{
    struct Caso {
        const char* nombre;
        const char* falta;
        std::function<void(frmZonas&)> accion;
    };
    // Each command runs on zone 7. Saving first changes the name and the notes, so that there is
    // something to save when the right is checked.
    const Caso casos[] = {
        {"AddingWithoutC52", "C52", [](frmZonas& f) { f.nuevo_registro(); }},
        {"DuplicatingWithoutC52", "C52", [](frmZonas& f) { f.duplica_registro(); }},
        {"SavingAChangeWithoutC53", "C53",
         [](frmZonas& f) {
             f.campo(1)->setText(QStringLiteral("Norte Nuevo"));
             f.Observaciones->setPlainText(QStringLiteral("Costa"));
             f.guarda_registro();
         }},
        {"DeletingWithoutC54", "C54", [](frmZonas& f) { f.elimina_registro(); }},
    };
    // The whole company is compared, not just the zones, so a command that wrote to another table
    // before the refusal would show too.
    const QStringList antes = empresa->volcado();
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        QStringList derechos = kDerechosZonas;
        derechos.removeAll(QString::fromLatin1(c.falta));
        // C52 is taken away in two cases, so the counter keeps the names apart: sinC52_1 and
        // sinC52_2.
        const QString usuario = QStringLiteral("sin%1_%2").arg(QString::fromLatin1(c.falta)).arg(++n);
        empresa->usuario(usuario, QString(), derechos);
        UsuarioActual = usuario;
        frmZonas& f = abrir(QStringLiteral("7"));
        dialogos().responder(Respuesta::Aceptar);
        c.accion(f);
        // One box and no more, naming the user. A deletion without its right must be refused
        // before its confirmation question, or the list would have two texts.
        EXPECT_EQ(dialogos().textos(),
                  QStringList{QStringLiteral("El usuario actual %1 no tiene acceso a esta opción.").arg(usuario)});
        EXPECT_FALSE(f.EnAlta());
        v.reset();
        // The users' database changed (a user was added); the company did not.
        EXPECT_EQ(empresa->volcado(), antes);
    }
}

TEST_F(VentanaZonas, AnEmptyCodeOrNameIsAskedForAndNothingIsStored)
{
    // codigo is read when nueva is true; the case that changes a stored zone leaves it null.
    // mensaje starts with the label of the field that is missing.
    struct Caso {
        const char* nombre;
        bool nueva;
        const char* codigo;
        const char* nombreZona;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"NewWithoutCode", true, "", "Este", "Código:. Campo a rellenar obligatorio."},
        {"NewWithoutName", true, "20", "", "Nombre:. Campo a rellenar obligatorio."},
        {"ChangedWithoutName", false, nullptr, "", "Nombre:. Campo a rellenar obligatorio."},
    };
    const QStringList antes = zonas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        frmZonas& f = abrir(QStringLiteral("7"));
        if (c.nueva) {
            f.nuevo_registro();
            poner(0, QString::fromLatin1(c.codigo));
        }
        poner(1, QString::fromUtf8(c.nombreZona));
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(f.guarda_registro());
        EXPECT_EQ(dialogos().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        // A new zone stays in its addition and a stored one stays modified, so what the user typed
        // is still there to be completed.
        EXPECT_TRUE(f.EnAlta() || f.Modificado());
        EXPECT_EQ(zonas(), antes);
        v.reset();
    }
}

TEST_F(VentanaZonas, AStoreTheDatabaseRefusesIsToldAndKeepsTheUserOnTheEditedZone)
{
    // The trigger stops any update of a zone with a text of its own, which the test then looks for
    // in the box. Reading still works, so the window opens as usual.
    pruebas::EjecutarSqlCrudo(empresa->ruta(QStringLiteral("01.MDB")),
                              QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON Zonas "
                                             "BEGIN SELECT RAISE(ABORT, 'zona bloqueada'); END"));
    const QStringList antes = zonas();
    frmZonas& f = abrir(QStringLiteral("7"));
    poner(1, QStringLiteral("Norte Nuevo"));
    // Saved from the toolbar, then from the question before the next zone.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(f.guarda_registro());
    // Moving on asks first: this answers yes to saving, and the next answer closes the box for the
    // save that fails again. They are used in the order queued.
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    f.IrRegistroSiguiente();
    const QStringList textos = dialogos().textos();
    // The boxes in order: the failed save, the question on moving, the second failed save. The
    // check stops the test here if one is missing, since the lines below read all three by
    // position.
    ASSERT_EQ(textos.size(), 3);
    for (int i : {0, 2})
        EXPECT_TRUE(textos[i].contains(QStringLiteral("zona bloqueada"))) << textos[i].toStdString();
    EXPECT_EQ(textos[1], QStringLiteral("La zona actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
    // The move to zone 8 is given up when the save fails, and the typed name stays on screen,
    // still marked as modified.
    EXPECT_EQ(texto(0), QStringLiteral("7"));
    EXPECT_EQ(texto(1), QStringLiteral("Norte Nuevo"));
    EXPECT_TRUE(f.Modificado());
    EXPECT_EQ(zonas(), antes);
}

TEST_F(VentanaZonas, DeletingWarnsOfTheCustomersThatNameTheZoneAndZoneZeroStays)
{
    // The cases follow on from each other without restoring the table: the first answers no, the
    // second deletes 7 and the third deletes 8 from what is left. Their order matters. A null
    // pregunta skips the check of the text.
    struct Caso {
        const char* nombre;
        const char* codigo;
        Respuesta respuesta;
        const char* pregunta;
        const char* despues; // the code shown afterwards
        QStringList quedan;  // the codes left
    };
    // The counts come from the customers: 2, 5 and 9 name zone 7, and 3 names zone 8. After a
    // deletion the zone before it is shown, so deleting 7 from 0, 7 and 8 leads to 0 and not to 8.
    const Caso casos[] = {
        {"ThreeCustomersKept", "7", Respuesta::No,
         "Confirma la eliminación de la zona \n7 - Norte\n\nEsta zona está en uso: 3 cliente(s) la tienen como "
         "zona.\nConservarán el código de la zona eliminada.",
         "7", {"0", "7", "8"}},
        {"ThreeCustomersDeleted", "7", Respuesta::Si, nullptr, "0", {"0", "8"}},
        {"TheLastShowsTheOneBefore", "8", Respuesta::Si,
         "Confirma la eliminación de la zona \n8 - Sur\n\nEsta zona está en uso: 1 cliente(s) la tienen como zona.\n"
         "Conservarán el código de la zona eliminada.",
         "0", {"0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        frmZonas& f = abrir(QString::fromLatin1(c.codigo));
        dialogos().responder(c.respuesta);
        f.elimina_registro();
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        if (c.pregunta)
            EXPECT_EQ(dialogos().preguntas()[0].texto, QString::fromUtf8(c.pregunta));
        EXPECT_EQ(texto(0), QString::fromLatin1(c.despues));
        QStringList codigos;
        // Keeps the part before the first bar: "8|Sur|" gives "8".
        for (const QString& z : zonas())
            codigos << z.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(codigos, c.quedan);
        EXPECT_EQ(f.modeloLista().rowCount(), c.quedan.size());
        v.reset();
    }
    // The customers keep the code of the zone that went.
    EXPECT_EQ(empresa->filas(QStringLiteral("Clientes"), {"Codigo", "Zona"}),
              QStringList({"2|7", "3|8", "4|6", "5|7", "9|7"}));
    dialogos().reiniciar();
    frmZonas& f = abrir(QStringLiteral("0"));
    // Zone 0 gets a plain box in place of the confirmation, and stays even as the last zone of the
    // table.
    dialogos().responder(Respuesta::Aceptar);
    f.elimina_registro();
    EXPECT_EQ(dialogos().textos(), QStringList{"Imposible eliminar la zona con este código."});
    EXPECT_EQ(zonas().size(), 1);
}

TEST_F(VentanaZonas, TheDuplicateCopiesTheShownValuesUnderTheCodeAnswered)
{
    struct Caso {
        const char* nombre;
        QStringList respuestas; // answers to the code question, in turn
        QStringList mensajes;   // the boxes between them
        const char* nueva;      // the zone written, "" for none
    };
    // A code that is not a number is asked for again, while an existing one ends the command with
    // nothing written. "123" is cut to 12 like any typed code, yet 100 passes whole because it is
    // the proposal itself.
    const Caso casos[] = {
        {"Cancelled", {}, {}, ""},
        {"NotANumberAskedAgain", {"1a", "20"}, {"Solo se permiten códigos numéricos"}, "20"},
        {"ThreeDigitsTyped", {"123"}, {}, "12"},
        {"TheProposalPastNinetyNine", {"100"}, {}, "100"},
        {"AnExistingCode", {"8"}, {"Ya existe una zona con ese código."}, ""},
    };
    Zona(empresa->bd(), 99, QStringLiteral("Última"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        // Removes the copies of earlier cases. That leaves 0, 7, 8 and 99, so the proposal is 100
        // each time.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Zonas] WHERE [Codigo] IN (12, 20, 100)"));
        frmZonas& f = abrir(QStringLiteral("7"));
        // Unsaved edits reach the copy only.
        poner(1, QStringLiteral("Norte Copia"));
        f.Observaciones->setPlainText(QStringLiteral("Sin guardar"));
        QStringList esperado;
        // Queues the answers and builds the expected texts together, each question followed by its
        // message if it has one. For "1a" and then "20" that is question, message, question.
        for (int i = 0; i < c.respuestas.size(); ++i) {
            dialogos().responderTexto(c.respuestas[i]);
            esperado << QStringLiteral("Introduzca el código de la nueva zona ");
            if (i < c.mensajes.size()) {
                dialogos().responder(Respuesta::Aceptar);
                esperado << c.mensajes[i];
            }
        }
        if (c.respuestas.isEmpty()) {
            dialogos().responder(Respuesta::Cancelar);
            esperado << QStringLiteral("Introduzca el código de la nueva zona ");
        }
        f.duplica_registro();
        EXPECT_EQ(dialogos().textos(), esperado);
        EXPECT_EQ(dialogos().preguntas()[0].valorInicial, QStringLiteral("100"));
        const QString nueva = QString::fromLatin1(c.nueva);
        // The duplicate does not save the zone it starts from: 7 keeps its stored name and empty
        // notes, although the window held other values.
        EXPECT_TRUE(zonas().contains(QStringLiteral("7|Norte|")));
        if (nueva.isEmpty()) {
            EXPECT_EQ(zonas().size(), 4);
        } else {
            EXPECT_TRUE(zonas().contains(nueva + QStringLiteral("|Norte Copia|Sin guardar")));
            EXPECT_EQ(texto(0), nueva);
            EXPECT_FALSE(f.Modificado());
            // The copy has its own row; the zone shown before keeps its own.
            EXPECT_EQ(ColumnaZona(f.lvLista, 1).count(QStringLiteral("Norte Copia")), 1);
            // The count compares whole texts, so "Norte Copia" is not taken for "Norte". A copy
            // that overwrote the row of zone 7 would give 0 here.
            EXPECT_EQ(ColumnaZona(f.lvLista, 1).count(QStringLiteral("Norte")), 1);
        }
        v.reset();
    }
}

TEST_F(VentanaZonas, TheCustomersTabListsTheZonesCustomersInCodeOrderOnRequest)
{
    frmZonas& f = abrirVisible(QStringLiteral("7"));
    f.tabFichero->setCurrentIndex(1);
    EXPECT_EQ(QApplication::focusWidget(), f.lvClientes);
    EXPECT_EQ(f.lvClientes->model()->rowCount(), 0); // choosing the tab fills nothing
    QTest::keyClick(f.lvClientes, Qt::Key_F5);
    // Customer 3 (zone 8) and customer 4 (zone 6) are left out.
    EXPECT_EQ(ColumnaZona(f.lvClientes, 0), QStringList({"2", "5", "9"}));
    EXPECT_EQ(ColumnaZona(f.lvClientes, 1), QStringList({"Ana", "Eva", "Iker"}));
    EXPECT_EQ(CeldaZona(f.lvClientes, 0, 2), QStringLiteral("Calle Ana"));
    EXPECT_EQ(CeldaZona(f.lvClientes, 0, 5), QStringLiteral("Getxo"));
    QStringList cabeceras;
    for (int c = 0; c < f.lvClientes->model()->columnCount(); ++c)
        cabeceras << f.lvClientes->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cabeceras,
              QStringList({"Codigo", "Razon Social", "Domicilio", "Telefono 1", "Cod. Postal", "Poblacion"}));

    // F6 and a double click open the chosen customer.
    f.lvClientes->selectionModel()->setCurrentIndex(f.lvClientes->model()->index(1, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(f.lvClientes, Qt::Key_F6);
    // Column 3 is the telephone: the customer comes from the row, whichever column is clicked. Row
    // 1 holds customer 5, hence the two equal openings.
    emit f.lvClientes->doubleClicked(f.lvClientes->model()->index(1, 3));
    EXPECT_EQ(abiertos, QStringList({"frmClientes 5", "frmClientes 5"}));

    // Another zone empties the tab until it is asked again; without customers it stays empty.
    f.IrUltimoRegistro();
    EXPECT_EQ(texto(0), QStringLiteral("8"));
    EXPECT_EQ(f.lvClientes->model()->rowCount(), 0);
    f.IrPrimerRegistro();
    f.CargarClientesZona();
    EXPECT_EQ(f.lvClientes->model()->rowCount(), 0);
    f.AbrirClienteZona(); // an empty list opens nothing
    EXPECT_EQ(abiertos.size(), 2);
    EXPECT_TRUE(dialogos().preguntas().empty());

    // Without C51 a customer is not opened.
    empresa->usuario(QStringLiteral("sinC51"), QString(), {"C52", "C53", "C54"});
    // The user changes while the window is open, so the refusal below shows that C51 is looked up
    // when the customer is opened and not when the window is built.
    UsuarioActual = QStringLiteral("sinC51");
    ASSERT_TRUE(f.buscarYMostrar(QStringLiteral("7")));
    f.CargarClientesZona();
    f.lvClientes->selectRow(0);
    dialogos().responder(Respuesta::Aceptar);
    f.AbrirClienteZona();
    EXPECT_EQ(dialogos().textos(), QStringList{"El usuario actual sinC51 no tiene acceso a esta opción."});
    EXPECT_EQ(abiertos.size(), 2);
}

TEST_F(VentanaZonas, EachListPrintsUnderTheZonesTitle)
{
    empresaConZona();
    frmZonas& f = abrirVisible(QStringLiteral("7"));
    PestanasHistorial& h = *f.historial;
    struct Caso {
        const char* nombre;
        int pagina;
        QTableView* lista;
        std::function<void()> preparar;
        QStringList lineas; // each printed exactly once
    };
    // The cases share one window and the boxes they tick stay ticked. The statistics of the open
    // company must therefore come before those of every company. Index 0 of chkIncluir belongs to
    // the statistics and index 1 to the accumulations.
    const Caso casos[] = {
        {"Customers", 1, f.lvClientes, [&f] { f.CargarClientesZona(); },
         {"Clientes de la Zona: 7 - Norte", "Calle Iker"}},
        {"StatisticsOfTheOpenCompany", 2, h.lvEstadisticas, [&h] { h.CalcularEstadisticas(); },
         {"Estadísticas de la zona : 7 - Norte", "55,50"}},
        {"StatisticsOfEveryCompany", 2, h.lvEstadisticas,
         [&h] {
             h.chkIncluir[0]->setChecked(true);
             h.chkFecha[1]->setChecked(true);
             h.DTPicker1[2]->setDate(QDate(2023, 1, 1));
             h.CalcularEstadisticas();
         },
         {"Estadísticas de la zona : 7 - Norte", "Desde 01-01-2023 Hasta 20-06-2024",
          "Empresas: 1 - Primera (01.MDB), 2 - Segunda (02.MDB)", "80,50"}},
        {"AccumulationsOfEveryCompany", 3, h.lvAcumulados,
         [&h] {
             h.chkIncluir[1]->setChecked(true);
             h.CalcularAcumulados();
         },
         {"Acumulados de la zona : 7 - Norte", "Empresas: 1 - Primera (01.MDB), 2 - Segunda (02.MDB)",
          "320,50"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f.tabFichero->setCurrentIndex(c.pagina);
        c.preparar();
        c.lista->setFocus();
        // The key is pressed inside the call, so the list prints while the PDF is the program's
        // printer.
        const QString impreso = ImpresoEnPdf([&] { QTest::keyClick(c.lista, Qt::Key_F8); });
        for (const QString& linea : c.lineas)
            EXPECT_EQ(impreso.count(linea), 1) << linea.toStdString() << "\n" << impreso.toStdString();
    }
    // F9 prints the selected rows alone: none selected, no row.
    f.tabFichero->setCurrentIndex(1);
    // The list is still full from the first case, as the zone has not changed. The missing "Calle"
    // therefore comes from the empty selection and not from an empty table.
    f.lvClientes->clearSelection();
    f.lvClientes->setFocus();
    const QString ninguna = ImpresoEnPdf([&] { QTest::keyClick(f.lvClientes, Qt::Key_F9); });
    EXPECT_EQ(ninguna.count(QStringLiteral("Clientes de la Zona: 7 - Norte")), 1);
    EXPECT_EQ(ninguna.count(QStringLiteral("Calle")), 0);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaZonas, TheFigureTabsShowTheZonesFiguresOnRequestAndEmptyOnTheNextZone)
{
    frmZonas& f = abrirVisible(QStringLiteral("7"));
    PestanasHistorial& h = *f.historial;
    f.tabFichero->setCurrentIndex(2);
    EXPECT_EQ(QApplication::focusWidget(), h.lvEstadisticas);
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);
    QTest::keyClick(h.lvEstadisticas, Qt::Key_F5);
    // The rows in the order shown. The balance agrees with those below it: 215,50 invoiced less
    // 160,00 in receipts is 55,50, and the note of 40,00 is matched by its collection of 40,00.
    const std::pair<const char*, const char*> filas[] = {
        {"Saldo Actual", "55,50"},
        {"Nº Total Facturas", "4"},
        {"Importe Total Facturas", "215,50"},
        {"Nº Total Recibos", "2"},
        {"Importe Total Recibos", "160,00"},
        {"Nº Total Notas", "1"},
        {"Importe Total Notas", "40,00"},
        {"Nº Total Cobros de Notas", "1"},
        {"Importe Total Cobros de Notas", "40,00"},
        {"Fecha Ultima Factura", "20-06-2024"},
        {"Importe Ultima Factura", "45,50"},
        {"Fecha Primera Factura", "15-03-2023"},
        {"Importe Primera Factura", "100,00"},
    };
    // Stops the test on a wrong count, before the loop reads rows that are not there.
    ASSERT_EQ(h.lvEstadisticas->model()->rowCount(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(CeldaZona(h.lvEstadisticas, i, 0), QString::fromUtf8(filas[i].first));
        EXPECT_EQ(CeldaZona(h.lvEstadisticas, i, 1), QString::fromUtf8(filas[i].second));
    }

    f.tabFichero->setCurrentIndex(3);
    EXPECT_EQ(QApplication::focusWidget(), h.lvAcumulados);
    QTest::keyClick(h.lvAcumulados, Qt::Key_F5);
    // March 2023 to June 2024, "Suma" and "Media Mensual".
    ASSERT_EQ(h.lvAcumulados->model()->rowCount(), 18);
    EXPECT_EQ(CeldaZona(h.lvAcumulados, 0, 0), QStringLiteral("marzo 2023"));
    EXPECT_EQ(CeldaZona(h.lvAcumulados, 15, 0), QStringLiteral("junio 2024"));
    EXPECT_EQ(CeldaZona(h.lvAcumulados, 16, 0), QStringLiteral("Suma"));
    EXPECT_EQ(CeldaZona(h.lvAcumulados, 16, 2), QStringLiteral("215,50"));
    EXPECT_EQ(CeldaZona(h.lvAcumulados, 17, 0), QStringLiteral("Media Mensual"));
    // 4 invoices over 16 months, 215,50 / 16 = 13,46875.
    EXPECT_EQ(CeldaZona(h.lvAcumulados, 17, 1), QStringLiteral("0,25"));
    EXPECT_EQ(CeldaZona(h.lvAcumulados, 17, 2), QStringLiteral("13,47"));
    // The space at the end belongs to the heading.
    EXPECT_EQ(h.lvAcumulados->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Importe Recibos "));
    // F3 the chart of the invoices month by month, F2 the table again.
    QTest::keyClick(h.lvAcumulados, Qt::Key_F3);
    EXPECT_TRUE(h.graAcumulados->isVisible());
    EXPECT_FALSE(h.lvAcumulados->isVisible());
    // One value per month, without the sum and the mean. The first is March 2023, whose 100 is the
    // first invoice, of 15-03-2023.
    ASSERT_EQ(h.graAcumulados->valores().size(), 16u);
    EXPECT_EQ(h.graAcumulados->valores().front(), 100);
    // The table is hidden by now, so the key goes to whatever holds the focus. F2 has to work from
    // there for the user to get back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_TRUE(h.lvAcumulados->isVisible());

    // Another zone empties both tabs.
    f.IrRegistroSiguiente();
    EXPECT_EQ(texto(0), QStringLiteral("8"));
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);
    EXPECT_EQ(h.lvAcumulados->model()->rowCount(), 0);
    // A zone without documents: one month, its sum and its mean.
    f.IrPrimerRegistro();
    h.CalcularAcumulados();
    EXPECT_EQ(ColumnaZona(h.lvAcumulados, 0), QStringList({"junio 2024", "Suma", "Media Mensual"}));
    EXPECT_EQ(ColumnaZona(h.lvAcumulados, 2), QStringList({"0,00", "0,00", "0,00"}));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaZonas, ACompanyThatCannotBeReadIsNamedAndNoFigureShows)
{
    empresaConZona();
    QFile f3(empresa->ruta(QStringLiteral("03.MDB")));
    ASSERT_TRUE(f3.open(QIODevice::WriteOnly));
    // Plain text under a company's file name: the file exists and can be opened, but it is not a
    // database.
    f3.write("dañado");
    f3.close();
    frmZonas& f = abrir(QStringLiteral("7"));
    PestanasHistorial& h = *f.historial;
    // With both boxes ticked the two calculations read every company, and so come to the damaged
    // file.
    h.chkIncluir[0]->setChecked(true);
    h.chkIncluir[1]->setChecked(true);
    const std::function<void()> calculos[] = {[&h] { h.CalcularEstadisticas(); }, [&h] { h.CalcularAcumulados(); }};
    for (const std::function<void()>& calculo : calculos) {
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        calculo();
        // One box for each calculation, naming the file. The first two companies can be read, yet
        // their figures are held back, so that a total lacking a company is not taken for the
        // whole.
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("03.MDB")))
            << dialogos().preguntas()[0].texto.toStdString();
    }
    // No partial figure, and no "Suma" nor "Media Mensual".
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);
    EXPECT_EQ(h.lvAcumulados->model()->rowCount(), 0);
}

TEST_F(VentanaZonas, EnterInTheNotesStartsALineOrAsksToSaveWhenTheyAreEmpty)
{
    frmZonas& f = abrirVisible(QStringLiteral("7"));
    f.Observaciones->setFocus();
    // The notes also stay without a blank line: the text checked below starts with "Costa".
    QTest::keyClick(f.Observaciones, Qt::Key_Return); // nothing changed, nothing asked
    EXPECT_TRUE(dialogos().preguntas().empty());
    QTest::keyClicks(f.Observaciones, QStringLiteral("Costa"));
    QTest::keyClick(f.Observaciones, Qt::Key_Return);
    QTest::keyClicks(f.Observaciones, QStringLiteral("Interior"));
    EXPECT_EQ(f.Observaciones->toPlainText(), QStringLiteral("Costa\nInterior"));
    EXPECT_TRUE(dialogos().preguntas().empty());
    // Emptied, Enter asks to save the changed zone.
    f.Observaciones->clear();
    // Clearing the notes brings them back to what is stored, so the name is what makes the zone
    // modified and gives Enter something to ask about.
    poner(1, QStringLiteral("Norte Costa"));
    f.Observaciones->setFocus();
    dialogos().responder(Respuesta::Si);
    QTest::keyClick(f.Observaciones, Qt::Key_Return);
    EXPECT_EQ(dialogos().textos(), QStringList{"¿Guardar los datos de la zona actual?"});
    EXPECT_FALSE(f.Modificado());
    EXPECT_TRUE(zonas().contains(QStringLiteral("7|Norte Costa|")));
    // Saving this way does not move the user: same tab, and the focus still in the notes.
    EXPECT_EQ(f.tabFichero->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.Observaciones);
}

TEST_F(VentanaZonas, TheMenuNameOpensTheWindowAndAQuickAddKeepsTheCodeWholeAndClosesOnceSaved)
{
    RegistrarVentanasMaestros();
    EXPECT_TRUE(VentanaRegistrada(QStringLiteral("frmZonas")));
    // A zone sought that is not there is said at each activation; the last zone shows.
    {
        AperturaVentana a;
        a.CodigoBusqueda = QStringLiteral("55");
        ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmZonas"), a));
        frmZonas* buscada = nullptr;
        // The registry returns no window, so it is looked for among the program's top-level
        // widgets, leaving out those not visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* z = qobject_cast<frmZonas*>(w); z && z->isVisible())
                buscada = z;
        ASSERT_TRUE(buscada);
        for (int vez = 0; vez < 2; ++vez) {
            dialogos().responder(Respuesta::Aceptar);
            buscada->activar();
        }
        // The same text twice, once for each activation. The two spaces before "con" are part of
        // it.
        EXPECT_EQ(dialogos().textos(), QStringList(2, "No se encontró la zona  con código 55"));
        EXPECT_EQ(buscada->textoCampo(0), QStringLiteral("8"));
        // Closed before the quick add, so that the search for a visible zones window further down
        // finds the new one.
        buscada->close();
        QApplication::processEvents();
    }
    // A customer's zone 150, missing, offered from the customer window.
    ASSERT_TRUE(AbrirAltaRapida(QStringLiteral("Zonas"), QStringLiteral("150")));
    frmZonas* alta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* z = qobject_cast<frmZonas*>(w); z && z->isVisible())
            alta = z;
    ASSERT_TRUE(alta);
    // The addition is checked after this call. The code brought by the caller stays at three
    // digits, although typing allows two.
    alta->activar();
    ASSERT_TRUE(alta->EnAlta());
    EXPECT_EQ(alta->textoCampo(0), QStringLiteral("150"));
    // During a quick add the customers, statistics and accumulations tabs cannot be chosen.
    for (int pagina : {1, 2, 3})
        EXPECT_FALSE(alta->tabFichero->isTabEnabled(pagina)) << pagina;
    alta->campo(1)->setText(QStringLiteral("Polígono"));
    ASSERT_TRUE(alta->guarda_registro());
    // Elsewhere in these tests a saved zone stays on screen; here the save itself closes the
    // window.
    EXPECT_FALSE(alta->isVisible());
    EXPECT_TRUE(zonas().contains(QStringLiteral("150|Polígono|")));
}

TEST_F(VentanaZonas, EachTabFitsTheSalonsScreen)
{
    empresaConZona();
    empresa->bd().Execute(QStringLiteral("UPDATE [Zonas] SET [Observaciones]=? WHERE [Codigo]=7"),
                          {QStringLiteral("Zona de costa: de Getxo a Sopelana.")});
    RegistrarVentanasMaestros();
    // Made before the window is opened, which then becomes a subwindow of its area. That is why it
    // is found through activeSubWindow and not among the top-level widgets.
    pruebas::PantallaPrincipal pantalla;
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmZonas"), [] {
        AperturaVentana a;
        a.CodigoBusqueda = QStringLiteral("7");
        return a;
    }()));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* f = qobject_cast<frmZonas*>(marco->widget());
    ASSERT_NE(f, nullptr);
    f->activar();
    ASSERT_EQ(f->textoCampo(0), QStringLiteral("7"));
    // The frame counts too: the whole subwindow, border and title included, must lie inside the
    // visible area.
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    f->CargarClientesZona();
    f->historial->chkIncluir[0]->setChecked(true);
    f->historial->CalcularEstadisticas();
    f->historial->CalcularAcumulados();
    // Every toolbar button a finger can hit.
    for (QToolBar* barra : {f->toolFichero, f->toolClientes, f->historial->toolEstadisticas,
                            f->historial->toolAcumulados})
        for (QAction* a : barra->actions())
            if (QWidget* b = barra->widgetForAction(a); b && !a->isSeparator())
                EXPECT_GE(b->height(), 44) << a->objectName().toStdString();
    // With BRV_CAPTURAS naming a folder, the main window is saved there once for each tab, from
    // zonas-0.png on. Without it the checks run and no file is written.
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    for (int p = 0; p < f->tabFichero->count(); ++p) {
        f->tabFichero->setCurrentIndex(p);
        QApplication::processEvents();
        // The statistics' labels and figures whole in their columns.
        if (p == 2) {
            // Each column must be more than 8 pixels wider than its text in the table's own font,
            // which leaves room for the cell's margins. A narrower column would cut the label or
            // the figure.
            const QTableView* e = f->historial->lvEstadisticas;
            for (int fila = 0; fila < e->model()->rowCount(); ++fila)
                for (int c = 0; c < 2; ++c)
                    EXPECT_GT(e->columnWidth(c), e->fontMetrics().horizontalAdvance(CeldaZona(e, fila, c)) + 8)
                        << CeldaZona(e, fila, c).toStdString();
        }
        if (!carpeta.isEmpty())
            pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("zonas-%1.png").arg(p)));
    }
    if (!carpeta.isEmpty()) {
        // The chart takes the place of the accumulations table, so it gets a picture of its own
        // after the loop. Nothing is checked on it, hence the work is done when pictures are
        // wanted.
        f->tabFichero->setCurrentIndex(3);
        f->historial->MostrarGraficoAcumulados();
        QApplication::processEvents();
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("zonas-grafico.png")));
    }
}

} // namespace
