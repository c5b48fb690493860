// The cash closing window driven offscreen through its commands, keys and
// filters on one day of till 1 (15-03-2024, euros with two decimals):
//  ticket 1  cash, 2 × 12,10 at 21 %          = 24,20
//  ticket 2  card, 11,00 at 10 % + 12,10 at 21 % = 23,10
//  ticket 3  cash, 5,50 + 6,05 at 10 %         = 11,55 (without its first line: 6,05)
//  ticket 4  cash, 10,00 at 21 %, issued in series "T" = 10,00
//  ticket 5  cash, 4,40, of the 14th, taken by the closing 5 of that day
//  ticket 6  cash, 3,30, put into invoice 55
//  ticket 9  cash, 50,00, of till 3
// Till 1's open money records (ApoyoCaja): income 20,00 and 12,50, an
// expense of 8,40. The shift 2 started with 100,00.
//  cash tickets 24,20 + 11,55 + 10,00 = 45,75; card 23,10; both 68,85
//  drawer 45,75 + 20,00 + 12,50 − 8,40 + 100,00 = 169,85
// The closing run and the prints are fakes that note what they were asked.

#include "ApoyoCaja.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/MaquinasFalsas.h"
#include "printing/ApoyoImpresion.h"
#include "pos/Conductor.h"

#include "cash/ImprimirCierreCaja.h"
#include "cash/devices/Cashlogy.h"
#include "cash/ventanas/RegistroCaja.h"
#include "cash/ventanas/frmArqueo.h"
#include "cash/ventanas/frmCierreCaja.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "schema/Pasos.h"
#include "ui/frmElegirEmpleado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace brv;

namespace {

using pruebas::Conductor;
using pruebas::DialogosGuion;
using pruebas::esperarHasta;

// Fixture for the tests of the closing window. Each test gets a new fixture object, so the
// database rows, the noted steps and the temporary folder belong to one test, while the program's
// globals and settings outlive it and are put back by hand. abrir() gives a window whose run and
// prints are fakes; abrirConSusProcesos() leaves the window's own in place, for tests that follow
// a closing into the database.
class VentanaCierre : public pruebas::ConCaja {
protected:
    // The base set-up comes first because everything after it writes to the database and settings
    // it leaves ready. The rows inserted here are the source of the expected figures in the tests,
    // so a changed amount has to be worked through again in them.
    void SetUp() override
    {
        ConCaja::SetUp();
        // A failed ASSERT ends the set-up here and GoogleTest then skips the test body, so no test
        // runs against tables that lack these fields.
        ASSERT_TRUE(comprueba_campos4());
        ASSERT_TRUE(CamposNumeroTBAI());
        // These are globals of the program. Their values are kept before being changed so that
        // TearDown can hand them back; the expected texts such as "45,75" count on two decimals.
        decimales_ = {NumDecimalesEuros, NumDecimalesTotalDocumento};
        NumDecimalesEuros = 2;
        NumDecimalesTotalDocumento = 2;
        modoB_ = ModoBActivo;
        // The settings store outlives a test: every key these tests write starts absent.
        const std::pair<const char*, const char*> claves[] = {
            {"Opciones", "ImprimirZ"}, {"Opciones", "ActivarCashLogy"}, {"OpcionesTPV", "MostrarDatosCierre"},
            {"OpcionesTPV", "CopiasSeguridadAutomaticas"}, {"tBai", "foral"}};
        for (const auto& [seccion, clave] : claves)
            BorrarConfiguracion(QString::fromUtf8(seccion), QString::fromUtf8(clave));
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Lucía Pérez"}});
        // The codes 1 and 12 are chosen on purpose: "1" is also how "12" begins, so a search by
        // the beginning of the code would confuse the two employees.
        empresa->insertar(QStringLiteral("Empleados"), {{"Codigo", 1}, {"Nombre", "Ana"}, {"No Mostrar en Tickets", 0}});
        empresa->insertar(QStringLiteral("Empleados"), {{"Codigo", 12}, {"Nombre", "Bea"}, {"No Mostrar en Tickets", 0}});
        // The shift's opening balance is the 100,00 in the drawer total, and the setting below
        // names this shift as the last one used.
        empresa->insertar(QStringLiteral("Turnos"), {{"Codigo", 2}, {"Nombre", "Mañana"}, {"Saldo inicial", 100.0},
                                                     {"Estado", "Abierto"}, {"Empleado", "Ana"}});
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoTurno"), QStringLiteral("2"));
        ticket(1, "Efectivo", {{2, 12.10, 21}});
        ticket(2, "Tarjeta", {{1, 11.00, 10}, {1, 12.10, 21}});
        ticket(3, "Efectivo", {{1, 5.50, 10}, {1, 6.05, 10}});
        ticket(4, "Efectivo", {{1, 10.00, 21}}, {{"SerieE", "T"}, {"NumeroE", 1}});
        // Tickets 5 and 6 are marked as invoiced (-1), one by a closing and one by an invoice, so
        // the pending list must leave both out. Ticket 6 is the one the invoice filter has to find
        // later.
        ticket(5, "Efectivo", {{1, 4.40, 10}},
               {{"Facturado", -1}, {"Documento", "Cierre caja 14-03-2024"}, {"Historico", 5},
                {"Fecha", QDateTime(QDate(2024, 3, 14), QTime())}});
        ticket(6, "Efectivo", {{1, 3.30, 10}}, {{"Facturado", -1}, {"Documento", "En Factura nº 55"}});
        // Ticket 9 is pending but belongs to another till. If the till were ignored, cash tickets
        // would read 95,75 instead of 45,75.
        ticket(9, "Efectivo", {{1, 50.00, 21}}, {{"Caja", 3}});
        // An earlier closing, number 5, with its own employee and date so that the history test
        // can tell its data from today's. A closing made by a test must get a higher number.
        empresa->insertar(QStringLiteral("Histórico Cierres Caja"),
                          {{"Numero", 5}, {"Caja", 1}, {"Fecha", QDateTime(QDate(2024, 3, 14), QTime())},
                           {"Suma Gastos", 30}, {"Saldo Inicial Caja", 100}, {"Total", 70}, {"Importe caja", 70},
                           {"Empleado", "Marta"}, {"Ticket Inicial Efectivo", "5"}, {"Ticket Final Efectivo", "6"},
                           {"Ticket Inicial Tarjeta", ""}, {"Ticket Final Tarjeta", ""}});
        // The printer list and the program's printer are both replaced, so the tests do not depend
        // on the printers of the computer they run on, and what is printed can be read back from
        // pdf().
        FijarConsultaImpresoras([] { return QStringList{QStringLiteral("PDF")}; });
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf()));
    }
    void TearDown() override
    {
        // The replaced printer, printer query and globals are undone before the base is torn down.
        // ResultadoSeleccion goes back to -1, its value for nothing picked, because a number left
        // there would be taken by the next window that opens.
        FijarImpresoraPrograma(nullptr);
        FijarConsultaImpresoras({});
        NumDecimalesEuros = decimales_.first;
        NumDecimalesTotalDocumento = decimales_.second;
        ModoBActivo = modoB_;
        ResultadoSeleccion = -1;
        ConCaja::TearDown();
    }

    // Each line is quantity, price with tax and tax rate, so {2, 12.10, 21} is a ticket of 24,20.
    // The header map is taken by value because the payment form is added to it; the caller's other
    // fields, such as another till or a series, go through as given.
    void ticket(int numero, const char* forma, const std::vector<pruebas::LineaTicketPrueba>& lineas,
                QVariantMap cabecera = {})
    {
        cabecera.insert(QStringLiteral("Forma de Pago"), QString::fromUtf8(forma));
        pruebas::InsertarTicketPrueba(*empresa, numero, cabecera, lineas);
    }

    QString pdf() const { return carpetaPdf_.filePath(QStringLiteral("salida.pdf")); }
    QString textoPdf() const
    {
        // The final "-" sends the text to standard output and -layout keeps the columns of the
        // page, which the test of aligned amounts needs. If pdftotext cannot run, the result is an
        // empty text, so a check that something is missing from a print proves nothing without
        // another that something is present.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Everything a closing would change, to show that a refusal changed nothing.
    QStringList estadoBase()
    {
        // Of tickets, closings and shifts just the columns named here are compared. If a closing
        // comes to change another column of these tables, it must be added here or a refusal that
        // alters it would go unnoticed.
        return filas(QStringLiteral("Cabecera Tickets de Venta"), {"Numero", "Facturado", "Documento"}) +
               filas(QStringLiteral("Histórico Cierres Caja"), {"Numero", "Total"}) + ingresos() + gastos() +
               filas(QStringLiteral("Turnos"), {"Codigo", "Estado"});
    }

    // The window of till 1 shown, the touch employee picker it opens at
    // load answered by `picker` (left without a choice by default); the
    // run and the prints noted in `pasos`.
    std::unique_ptr<frmCierreCaja> abrir(const std::function<void(frmElegirEmpleado&)>& picker = {},
                                         bool cargaCompleta = true)
    {
        // The till and the fakes are set before show(), since showing the window is what loads it.
        // The fakes capture the fixture, so a window must not be used after its test has ended.
        auto v = std::make_unique<frmCierreCaja>();
        v->CajaActual = 1;
        v->ejecutarCierreZ = [this] {
            pasos << QStringLiteral("cierre");
            // The fake writes closing 6 even when it is about to report failure, so tests that run
            // several cases delete that row between them. runCorrecto is read when the run is
            // asked for, not when the window is opened.
            empresa->insertar(QStringLiteral("Histórico Cierres Caja"), {{"Numero", 6}, {"Caja", 1}, {"Total", 1}});
            return runCorrecto;
        };
        v->imprimirInformeCierre = [this](bool esZ) {
            pasos << (esZ ? QStringLiteral("Z") : QStringLiteral("X"));
            return true;
        };
        v->prepararLoreTickets = [this] { pasos << QStringLiteral("LROE"); };
        if (cargaCompleta) {
            // The answer has to be registered before show(), because the picker opens inside that
            // call and would otherwise wait for somebody to close it. The conductor lives only for
            // this block, so later dialogs are not its business.
            Conductor c;
            c.cuando<frmElegirEmpleado>([picker](frmElegirEmpleado& p) {
                if (picker)
                    picker(p);
                else
                    p.close();
            });
            v->show();
        } else {
            // For a load expected to stop before the picker: no conductor is set up, as there is
            // nothing for it to answer.
            v->show();
        }
        // Offscreen there is no window manager to activate the window. Without this, setFocus()
        // would not really move the focus, and the tests that rely on keys or on leaving a field
        // would not see those events.
        QApplication::setActiveWindow(v.get());
        return v;
    }

    // The window of till 1 as the program opens it, with its own run and
    // prints, the list shown.
    static std::unique_ptr<frmCierreCaja> abrirConSusProcesos()
    {
        // No member of the fixture is touched here: the run and the prints stay as the window sets
        // them up itself. A closing confirmed in this window therefore changes the test's
        // database, and nothing is noted in pasos.
        auto v = std::make_unique<frmCierreCaja>();
        v->CajaActual = 1;
        {
            Conductor c;
            c.cuando<frmElegirEmpleado>([](frmElegirEmpleado& p) { p.close(); });
            v->show();
        }
        QApplication::setActiveWindow(v.get());
        v->btnCierre[0]->click();
        return v;
    }

    // at() throws when the label does not exist, so a wrong index fails the test instead of
    // quietly creating an empty entry as operator[] would.
    static QString texto(const std::map<int, QLabel*>& etiquetas, int k) { return etiquetas.at(k)->text(); }
    // isHidden() tells whether this widget itself was hidden. Negating isVisible() would not do,
    // since that also turns false when the window around it is not shown.
    static bool oculto(QWidget* w) { return w->isHidden(); }

    // The order of the entries matters as much as their presence: {"cierre", "Z", "LROE"} says
    // that the run came first, then the print, then the preparation.
    QStringList pasos;
    bool runCorrecto = true;
    QTemporaryDir carpetaPdf_;
    std::pair<int, int> decimales_;
    bool modoB_ = false;
};

// Checks the commands before and after the list is shown, because they must stay out of reach
// until there are figures to close or print. The expected amounts are written as texts, so the
// format is checked together with the sum.
TEST_F(VentanaCierre, ShowingTheListGivesTheFiguresWorkedOutByHandAndEnablesTheCommands)
{
    auto v = abrir();
    for (int i = 3; i <= 11; ++i)
        EXPECT_FALSE(v->btnCierre[size_t(i)]->isEnabled()) << i;
    EXPECT_FALSE(v->btnCierre[1]->isEnabled());
    EXPECT_EQ(texto(v->etiNombre, 0), QStringLiteral("1 - Mostrador"));

    v->btnCierre[0]->click();

    EXPECT_EQ(texto(v->etiNombre, 1), QStringLiteral("15-03-2024"));
    EXPECT_EQ(texto(v->etiNombre, 2), QStringLiteral("45,75"));  // 24,20 + 11,55 + 10,00
    EXPECT_EQ(texto(v->etiNombre, 3), QStringLiteral("23,10"));
    EXPECT_EQ(texto(v->etiNombre, 13), QStringLiteral("68,85")); // 45,75 + 23,10
    EXPECT_EQ(texto(v->etiNombre, 5), QStringLiteral("32,50"));  // 20,00 + 12,50
    EXPECT_EQ(texto(v->etiNombre, 9), QStringLiteral("8,40"));
    EXPECT_EQ(texto(v->etiNombre, 10), QStringLiteral("100,00"));
    EXPECT_EQ(texto(v->etiNombre, 11), QStringLiteral("169,85")); // 45,75 + 32,50 − 8,40 + 100,00
    EXPECT_EQ(texto(v->etiCampo, 2), QStringLiteral("3 Tickets Efectivo:"));
    EXPECT_EQ(texto(v->etiCampo, 5), QStringLiteral("2 Ingresos:"));
    EXPECT_EQ(v->modelo().rowCount(), 7); // four tickets, two income, one expense
    for (int i = 3; i <= 11; ++i)
        EXPECT_TRUE(v->btnCierre[size_t(i)]->isEnabled()) << i;
    EXPECT_TRUE(v->btnCierre[1]->isEnabled());
    EXPECT_TRUE(v->btnCierre[13]->isEnabled());
    // The collections of sales notes and payments of purchase notes have their rows.
    EXPECT_EQ(texto(v->etiCampo, 16), QStringLiteral("0 Cobros N. Venta:"));
    EXPECT_EQ(texto(v->etiNombre, 16), QStringLiteral("0,00"));
    EXPECT_EQ(texto(v->etiCampo, 17), QStringLiteral("0 Pagos N. Compra:"));
    EXPECT_EQ(texto(v->etiNombre, 17), QStringLiteral("0,00"));
    // An ordinary day gives no message at all. This also shows that no dialog had to be answered
    // on the way to these figures.
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join('\n').toStdString();
}

// Eight-digit ticket numbers show whole in the list's number column, with
// the room a cell keeps on either side of its text.
// A parked cash ticket of 5,00 (ticket 10) joins the list with no money:
// cash tickets stay 45,75 and the drawer 169,85. The window says so under
// the list and once as a message, and the counted cash shows its difference
// against 169,85 as it is typed.
TEST_F(VentanaCierre, AParkedTicketIsSaidAndTheTypedCountShowsItsDifference)
{
    // Everything but the mark Aplazado makes this an ordinary cash ticket of the till. Counted
    // like the others it would turn 45,75 into 50,75 and the drawer into 174,85.
    ticket(10, "Efectivo", {{1, 5.00, 21}}, {{"Aplazado", -1}});
    const QString aviso = QStringLiteral("Hay 1 ticket aplazado por 5,00: está sin cobrar y no cuenta en este cierre. "
                                         "Queda pendiente y contará en el cierre en que se cobre.");
    auto v = abrir();
    // The answer is queued before the click because the message opens during it, and the click
    // does not return until the message has been answered.
    dialogos().responder(Respuesta::Aceptar);
    v->btnCierre[0]->click();
    EXPECT_EQ(texto(v->etiNombre, 2), QStringLiteral("45,75"));
    EXPECT_EQ(texto(v->etiNombre, 11), QStringLiteral("169,85"));
    EXPECT_FALSE(oculto(v->etiAplazados));
    EXPECT_EQ(v->etiAplazados->text(), aviso);
    EXPECT_EQ(dialogos().textos(), QStringList{aviso});
    EXPECT_TRUE(v->etiDiferencia->text().isEmpty()); // nothing counted yet

    const struct {
        const char* tecleado;
        const char* diferencia;
    } cuentas[] = {
        {"180", "Diferencia: +10,15 (sobra)"},
        {"169.85", "Diferencia: 0,00 (cuadra)"},
        {"165", "Diferencia: -4,85 (falta)"},
        {"", ""},
    };
    // The difference is the counted amount minus the drawer: 180 − 169,85 = +10,15 and 165 −
    // 169,85 = −4,85. The amount typed with a point must balance to zero, and an empty field must
    // show no difference rather than one against zero.
    for (const auto& c : cuentas) {
        SCOPED_TRACE(c.tecleado);
        v->txtImporteCaja->clear();
        v->txtImporteCaja->setFocus();
        QTest::keyClicks(v->txtImporteCaja, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(v->etiDiferencia->text(), QString::fromUtf8(c.diferencia));
    }
    // Still the single notice from showing the list: typing the count must not bring it up again.
    EXPECT_EQ(dialogos().textos().size(), 1);
}

TEST_F(VentanaCierre, TheListShowsWholeTicketNumbers)
{
    ticket(10000010, "Efectivo", {{1, 2.00, 21}});
    auto v = abrir();
    v->btnCierre[0]->click();
    const QFontMetrics fm(v->lvListados->font());
    // The room the style leaves around a cell's text, on both sides. Comparing the bare text width
    // with the column would accept a column where the last digit is cut.
    const int margen = 2 * (v->lvListados->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    int numeros = 0;
    for (int f = 0; f < v->modelo().rowCount(); ++f) {
        const QString numero = v->modelo().index(f, ccNumero).data().toString();
        if (numero.size() < 8)
            continue;
        ++numeros;
        EXPECT_LE(fm.horizontalAdvance(numero) + margen, v->lvListados->columnWidth(ccNumero)) << numero.toStdString();
    }
    // Shorter numbers are skipped above, so without this check the test would also pass if the
    // long number had never reached the list.
    EXPECT_GT(numeros, 0);
}

// Figures are hidden when two things meet: the setting says "No" and the user lacks the right
// C151. Either one alone leaves them in view, and an empty setting counts as permission to see
// them.
TEST_F(VentanaCierre, FiguresAreHiddenOnlyFromAUserWithoutTheRightWhenTheSettingSaysNo)
{
    empresa->usuario(QStringLiteral("jefe"), QString(), {QStringLiteral("C151")});
    struct Caso {
        const char* nombre;
        const char* ajuste;
        const char* usuario;
        bool ocultas;
    };
    const Caso casos[] = {
        {"no_sin_derecho", "No", "ana", true},
        {"no_con_derecho", "No", "jefe", false},
        {"vacio_sin_derecho", "", "ana", false},
        {"si_sin_derecho", "Si", "ana", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // User and setting are in place before the window is created, so each case opens its own
        // window with them.
        UsuarioActual = QString::fromUtf8(c.usuario);
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("MostrarDatosCierre"),
                             QString::fromUtf8(c.ajuste));
        auto v = abrir();
        v->btnCierre[0]->click();
        EXPECT_EQ(oculto(v->etiNombre.at(2)), c.ocultas);
        EXPECT_EQ(oculto(v->etiNombre.at(13)), c.ocultas);
        EXPECT_EQ(oculto(v->etiCampo.at(2)), c.ocultas);
        EXPECT_FALSE(oculto(v->etiCampo.at(11))); // the caption "Total:" always stays
        EXPECT_EQ(oculto(v->lblMensDatos), !c.ocultas);
        EXPECT_EQ(oculto(v->btnCierre[3]), c.ocultas);
        EXPECT_EQ(oculto(v->chkFacturado), c.ocultas);
        EXPECT_EQ(v->TxtFecha->isReadOnly(), c.ocultas);
        // A blind count gives no difference away.
        v->txtImporteCaja->setText(QStringLiteral("100"));
        EXPECT_EQ(v->etiDiferencia->text().isEmpty(), c.ocultas);
        // F8 and F9 print nothing while the figures are hidden.
        QFile::remove(pdf());
        v->lvListados->setFocus();
        QTest::keyClick(v->lvListados, Qt::Key_F8);
        EXPECT_EQ(QFile::exists(pdf()), !c.ocultas);
    }
}

// Runs one closing per row and compares the steps noted. Cancelling leaves no step. A run that
// fails prints no Z, yet the window closes all the same. The LROE preparation follows the Z only
// when the setting is exactly "1"; empty, "0", "2" and a text that is no number all leave it out.
TEST_F(VentanaCierre, OrdinaryClosingSequence)
{
    struct Caso {
        const char* nombre;
        Respuesta respuesta;
        bool imprimirZ;
        bool runCorrecto;
        const char* foral;
        QStringList pasos;
        bool cerrada; // the window closed
    };
    const Caso casos[] = {
        {"cancelar_no_cambia_nada", Respuesta::Cancelar, true, true, "1", {}, false},
        {"con_z", Respuesta::Aceptar, true, true, "", {"cierre", "Z"}, true},
        {"sin_z", Respuesta::Aceptar, false, true, "0", {"cierre"}, true},
        {"cierre_fallido_sin_z", Respuesta::Aceptar, true, false, "", {"cierre"}, true},
        {"lroe_tras_la_z", Respuesta::Aceptar, true, true, "1", {"cierre", "Z", "LROE"}, true},
        {"foral_2_sin_lroe", Respuesta::Aceptar, true, true, "2", {"cierre", "Z"}, true},
        {"foral_texto_sin_lroe", Respuesta::Aceptar, true, true, "x", {"cierre", "Z"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pasos.clear();
        runCorrecto = c.runCorrecto;
        GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral"), QString::fromUtf8(c.foral));
        auto v = abrir();
        v->btnCierre[0]->click();
        v->chk_ImprimirZ->setChecked(c.imprimirZ);
        // Taken after the list is shown and before the answer is given, so that a difference later
        // can be due only to the closing command.
        const QStringList antes = estadoBase();
        dialogos().responder(c.respuesta);
        v->btnCierre[1]->click();
        // An ASSERT and not an EXPECT, because the next line takes the first question and there
        // must be one to take.
        ASSERT_FALSE(dialogos().preguntas().empty());
        const PeticionDialogo& p = dialogos().preguntas().front();
        EXPECT_EQ(p.titulo, kTituloConfirmarCierre);
        EXPECT_EQ(p.texto, QStringLiteral("             ¿Desea Cerrar la caja? \r\nUna vez Cerrada, no se puede deshacer"));
        EXPECT_EQ(pasos, c.pasos);
        EXPECT_EQ(v->isVisible(), !c.cerrada);
        if (c.pasos.isEmpty())
            EXPECT_EQ(estadoBase(), antes);
        // Clears the recorded questions and answers, so that front() in the next case is that
        // case's question and not this one's.
        dialogos().reiniciar();
        // The closing written by the fake run goes, so the next case starts alike.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Histórico Cierres Caja] WHERE [Numero]=6"));
    }
}

// The same day with the cash machine switched on, a fake connector standing at the other end of
// the link. The window then closes through command 13 in place of command 1, and the machine's
// reply takes the part of the confirmation.
class CierreCashlogy : public VentanaCierre {
protected:
    void SetUp() override
    {
        VentanaCierre::SetUp();
        pruebas::prepararEnlaceCashlogy(peer, 400);
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy"), QStringLiteral("Si"));
    }
    void TearDown() override
    {
        // The link is let go before the base fixture is torn down, while the settings and the fake
        // connector are still there.
        pruebas::soltarEnlaceCashlogy();
        VentanaCierre::TearDown();
    }
    pruebas::ConectorFalso peer;
};

// The order goes out as "#F#1#" and the closing waits for the reply. "#WR:LEVEL#" lets the run go
// ahead; an error or silence must leave the database as it was, the window open and the reason
// told. With hidden figures the closing goes ahead but no Z is printed, even though its box is
// ticked.
TEST_F(CierreCashlogy, TheMachinesReplyDecidesAndIsToldWhenItRefuses)
{
    struct Caso {
        const char* nombre;
        const char* respuesta; // nothing: the machine stays silent
        bool ocultas;
        QStringList pasos;
        QStringList mensajes; // the link's own box first, then the window's
        bool cierra;
    };
    const QString correcto = QStringLiteral("proceso correcto");
    const Caso casos[] = {
        {"wr_level_cierra", "#WR:LEVEL#", false, {"cierre", "Z"}, {correcto}, true},
        {"wr_level_con_cifras_ocultas_sin_z", "#WR:LEVEL#", true, {"cierre"}, {correcto}, true},
        {"ocupada", "#ER:BUSY#", false, {},
         {QStringLiteral("El cajón Cashlogy ha respondido «ER:BUSY» a la orden de cierre.\nLa caja no se ha cerrado.")},
         false},
        {"error_generico", "#ER:GENERIC#", false, {},
         {QStringLiteral("El cajón Cashlogy ha respondido «ER:GENERIC» a la orden de cierre.\nLa caja no se ha cerrado.")},
         false},
        {"silencio", nullptr, false, {},
         {QStringLiteral("El cajón Cashlogy no ha respondido a la orden de cierre.\nLa caja no se ha cerrado.")}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pasos.clear();
        // Each case drops the link and connects again, so a state or reply left by the case before
        // cannot decide this one.
        fmCashLogy::Descargar();
        pruebas::conectarCashlogyPreparado(peer);
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("MostrarDatosCierre"),
                             c.ocultas ? QStringLiteral("No") : QString());
        auto v = abrir();
        EXPECT_TRUE(oculto(v->btnCierre[1]));
        EXPECT_FALSE(oculto(v->btnCierre[13]));
        v->btnCierre[0]->click();
        v->chk_ImprimirZ->setChecked(true);
        const QStringList antes = estadoBase();
        // One answer for each message expected. They are queued now because the boxes open later,
        // while the test is waiting on the link.
        for (qsizetype i = 0; i < c.mensajes.size(); ++i)
            dialogos().responder(Respuesta::Aceptar);
        v->btnCierre[13]->click();
        // The order travels through a socket, so it arrives some time after the click. Replying
        // before it is seen at the other end could be taken for the answer to something else.
        ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#F#1#"); }));
        EXPECT_TRUE(dialogos().preguntas().empty()); // no confirmation question
        if (c.respuesta)
            peer.enviar(c.respuesta);
        // In the silent case nothing is sent and the window has to give up on its own. The five
        // seconds only limit how long the test waits for that; they are not the window's own
        // limit.
        ASSERT_TRUE(esperarHasta([&] { return !v->esperandoCashlogy(); }, 5000));
        EXPECT_EQ(pasos, c.pasos);
        EXPECT_EQ(dialogos().textos(), c.mensajes);
        EXPECT_EQ(v->isVisible(), !c.cierra);
        if (c.pasos.isEmpty())
            EXPECT_EQ(estadoBase(), antes);
        dialogos().reiniciar();
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Histórico Cierres Caja] WHERE [Numero]=6"));
    }
}

// Here the link knows the port but has not been connected, unlike in the test above. The closing
// command must then tell the user, start the connection, seen as "#I#" at the other end, and leave
// no closing waiting behind it.
TEST_F(CierreCashlogy, MachineNotReadyAsksToWaitAndConnectsAgain)
{
    fmCashLogy::instancia().txtPort = QString::number(peer.puerto());
    auto v = abrir();
    v->btnCierre[0]->click();
    const QStringList antes = estadoBase();
    dialogos().responder(Respuesta::Aceptar);
    v->btnCierre[13]->click();
    EXPECT_EQ(dialogos().textos(), QStringList{kCashlogyNoIniciado});
    ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#I#"); }));
    EXPECT_FALSE(v->esperandoCashlogy());
    EXPECT_TRUE(pasos.isEmpty());
    EXPECT_EQ(estadoBase(), antes);
}

TEST_F(CierreCashlogy, ClosingTheWindowWhileWaitingRunsNoClosing)
{
    pruebas::conectarCashlogyPreparado(peer);
    auto v = abrir();
    v->btnCierre[0]->click();
    v->btnCierre[13]->click();
    ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#F#1#"); }));
    // The window is closed while the order is still unanswered. The reply that follows is the one
    // that would normally run the closing, so an empty pasos can be explained only by the window
    // having stopped waiting.
    v->btnCierre[2]->click();
    dialogos().responder(Respuesta::Aceptar); // the link's own "proceso correcto"
    peer.enviar("#WR:LEVEL#");
    // Once the link's message is up the reply has certainly been handled, and the pause after it
    // gives a forgotten timer its chance to act.
    ASSERT_TRUE(esperarHasta([] { return !DialogosGuion::actual().textos().isEmpty(); }));
    pruebas::pausa(300); // three polls of the closing's timer, had it kept running
    EXPECT_TRUE(pasos.isEmpty());
}

TEST_F(VentanaCierre, SubFiltersStayExclusiveAndUntickingTheInvoicedViewStopsTheClosing)
{
    auto v = abrir();
    v->btnCierre[0]->click();
    ASSERT_TRUE(v->btnCierre[1]->isEnabled());

    // click() is used and not setChecked(), so the box goes through the same signals as when the
    // user presses it.
    v->chkFacturado->click();
    EXPECT_FALSE(oculto(v->chkFac));
    EXPECT_FALSE(oculto(v->chkFranjaFecha));
    EXPECT_TRUE(oculto(v->cmdElegirFacturacion));

    v->chkFranjaFecha->click();
    EXPECT_FALSE(oculto(v->txtFecha1));
    v->txtNumFac->setText(QStringLiteral("55"));
    // Ticking the invoice number must untick the date range and hide its fields, while the number
    // typed beforehand stays.
    v->chkFac->click();
    EXPECT_FALSE(v->chkFranjaFecha->isChecked());
    EXPECT_TRUE(oculto(v->txtFecha1));
    EXPECT_TRUE(oculto(v->lblFecha2));
    EXPECT_FALSE(oculto(v->txtNumFac));
    EXPECT_EQ(v->txtNumFac->text(), QStringLiteral("55"));

    // The tickets of invoice 55 only, and no closing from this view.
    v->btnCierre[0]->click();
    QStringList tickets;
    // Reads the rows of the result instead of the cells on screen and keeps just the tickets, so
    // the money records of the till cannot disturb the comparison.
    for (const FilaCierreCaja& f : v->modelo().resultado().filas)
        if (f.clase == ClaseFilaCierre::Ticket)
            tickets << QString::number(f.numero);
    EXPECT_EQ(tickets, QStringList{QStringLiteral("6")});
    // These tickets are already invoiced, so the closing must stay out of reach although the list
    // has been shown.
    EXPECT_FALSE(v->btnCierre[1]->isEnabled());

    v->chkFranjaFecha->click();
    EXPECT_FALSE(v->chkFac->isChecked());
    EXPECT_TRUE(v->txtNumFac->text().isEmpty());

    // Back to the pending list: closing is possible only after it is shown again.
    v->chkFacturado->click();
    v->btnCierre[0]->click();
    ASSERT_TRUE(v->btnCierre[1]->isEnabled());
    // Ticks the invoiced view and leaves it again without showing the list. The list on screen may
    // no longer match the filters, so both closing commands must stay disabled until it is built
    // anew. The date typed stays in its hidden field, while the sub-filters are unticked.
    v->chkFacturado->click();
    v->chkFranjaFecha->click();
    v->txtFecha1->setText(QStringLiteral("01-03-2024"));
    v->chkFacturado->click();
    EXPECT_FALSE(v->chkFac->isChecked());
    EXPECT_FALSE(v->chkFranjaFecha->isChecked());
    EXPECT_TRUE(oculto(v->chkFac));
    EXPECT_TRUE(oculto(v->txtFecha1));
    EXPECT_EQ(v->txtFecha1->text(), QStringLiteral("01-03-2024"));
    EXPECT_FALSE(v->btnCierre[1]->isEnabled());
    EXPECT_FALSE(v->btnCierre[13]->isEnabled());
    v->btnCierre[0]->click();
    EXPECT_TRUE(v->btnCierre[1]->isEnabled());
}

// The highlight is a matter of the screen list alone. The test takes the figures and the stored
// rows at the start and compares them at the end, after marking, printing, unmarking and two
// refusals.
TEST_F(VentanaCierre, HighlightMarksOneTicketOnScreenAndNeverAFigureOrAPrint)
{
    ModoBActivo = true;
    auto v = abrir();
    v->btnCierre[0]->click();
    // A copy and not a reference: it has to keep the figures from before the highlight to be of
    // use in the comparison at the end.
    const CifrasCierreCaja cifras = v->modelo().resultado().cifras;
    const QStringList antes = estadoBase();
    const auto elegir = [&](int numero, ClaseFilaCierre clase) {
        for (int f = 0; f < v->listaPantalla().rowCount(); ++f) {
            // A row on screen need not be the same row of the result, since the screen list can be
            // sorted, hence the translation through filaFuente. The class is compared as well
            // because numbers repeat: there is a ticket 1 and also an income 1.
            const FilaCierreCaja& fila = v->modelo().resultado().filas[size_t(v->listaPantalla().filaFuente(f))];
            if (fila.numero == numero && fila.clase == clase) {
                v->lvListados->selectRow(f);
                return f;
            }
        }
        // ADD_FAILURE marks the test as failed without stopping it. A lambda that returns a value
        // could not use the ASSERT forms, which leave with a plain return.
        ADD_FAILURE() << "no row " << numero;
        return -1;
    };
    const auto celda = [&](int f, int c) { return v->listaPantalla().index(f, c).data().toString(); };
    v->lvListados->setFocus();

    const int f3 = elegir(3, ClaseFilaCierre::Ticket);
    QTest::keyClick(v->lvListados, Qt::Key_F12);
    EXPECT_EQ(celda(f3, ccVacia), QStringLiteral("Destacado"));
    EXPECT_EQ(celda(f3, ccBase0), QStringLiteral("6,05")); // 11,55 without its first line of 5,50
    EXPECT_EQ(v->etiNombre.at(2)->text(), QStringLiteral("45,75"));

    // Printed and saved lists carry no mark and no highlighted total.
    QTest::keyClick(v->lvListados, Qt::Key_F8);
    const QString impreso = textoPdf();
    EXPECT_TRUE(impreso.contains(QStringLiteral("Ticket de Venta"))) << impreso.toStdString();
    EXPECT_FALSE(impreso.contains(QStringLiteral("Destacado"))) << impreso.toStdString();
    EXPECT_FALSE(impreso.contains(QStringLiteral("6,05"))) << impreso.toStdString();

    // The same key takes the mark off, and the cell goes back from 6,05 to what it showed before.
    QTest::keyClick(v->lvListados, Qt::Key_F12);
    EXPECT_TRUE(celda(f3, ccVacia).isEmpty());
    EXPECT_NE(celda(f3, ccBase0), QStringLiteral("6,05"));

    struct Rechazo {
        const char* nombre;
        int numero;
        ClaseFilaCierre clase;
        QString mensaje;
    };
    // Ticket 4 is refused because it already has a series and a number, and the income because it
    // is no ticket. In both cases the row must be left without a mark.
    const Rechazo rechazos[] = {
        {"emitido", 4, ClaseFilaCierre::Ticket, QStringLiteral("Este ticket ya ha sido emitido: no se puede destacar.")},
        {"ingreso", 1, ClaseFilaCierre::Ingreso, QStringLiteral("Sólo se puede destacar un ticket de venta.")},
    };
    for (const Rechazo& r : rechazos) {
        SCOPED_TRACE(r.nombre);
        const int f = elegir(r.numero, r.clase);
        dialogos().responder(Respuesta::Aceptar);
        QTest::keyClick(v->lvListados, Qt::Key_F12);
        EXPECT_EQ(dialogos().textos(), QStringList{r.mensaje});
        EXPECT_TRUE(celda(f, ccVacia).isEmpty());
        dialogos().reiniciar();
    }

    // Without the second series F12 does nothing.
    ModoBActivo = false;
    elegir(3, ClaseFilaCierre::Ticket);
    QTest::keyClick(v->lvListados, Qt::Key_F12);
    EXPECT_TRUE(celda(f3, ccVacia).isEmpty());

    const CifrasCierreCaja despues = v->modelo().resultado().cifras;
    EXPECT_EQ(despues.SumaTicketsEfectivo, cifras.SumaTicketsEfectivo);
    EXPECT_EQ(despues.Total, cifras.Total);
    EXPECT_EQ(estadoBase(), antes);
}

// The reports print in the window's font: a fixed-pitch family even where
// "Courier New" is not installed, so the X report's amounts end in one
// column of the page.
TEST_F(VentanaCierre, TheReportsFontIsFixedPitchAndTheXReportsAmountsLineUp)
{
    // Sends the report to the system's printer, which the fixture has replaced with the PDF, so
    // its text can be read back.
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ConexionTicket1"),
                         QStringLiteral("Impresora del sistema"));
    auto v = abrir();
    const QString familia = v->comFuente->currentText();
    EXPECT_TRUE(QFontInfo(QFont(familia)).fixedPitch()) << familia.toStdString();
    EXPECT_TRUE(QFontInfo(v->lvListados->font()).fixedPitch());
    v->btnCierre[0]->click();
    // The X report from its button; the Z report as the closing prints it,
    // in the font the window chose.
    const std::pair<const char*, std::function<void()>> informes[] = {
        {"X", [&] { v->imprimirListado.at(3)(); }},
        {"Z",
         [&] {
             ASSERT_TRUE(ImprimirCierreCaja(empresa->bd(), v->modelo(), QStringLiteral("1"),
                                            OpcionesImpresionCierre{v->comFuente->currentText(), v->updownTamano->value()}, false,
                                            QStringLiteral("Z"), 6)
                             .correcta());
         }},
    };
    for (const auto& [nombre, imprimir] : informes) {
        SCOPED_TRACE(nombre);
        // The old file goes and a new surface is set for each report, so that the text read below
        // belongs to this report alone.
        QFile::remove(pdf());
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf()));
        imprimir();
        // The rows that end in an amount ("24,20", "169,85") end in one column.
        static const QRegularExpression importe(QStringLiteral("\\d,\\d\\d$"));
        QSet<int> finales;
        QStringList filas;
        for (const QString& l : textoPdf().split(QLatin1Char('\n'))) {
            QString sinFinal = l;
            while (sinFinal.endsWith(QLatin1Char(' ')))
                sinFinal.chop(1);
            // With a fixed-pitch font and the layout kept, the length of a line without its
            // trailing spaces is the column where its amount ends. One single length in the set
            // therefore means that all the amounts line up.
            if (importe.match(sinFinal).hasMatch()) {
                finales.insert(int(sinFinal.size()));
                filas << sinFinal;
            }
        }
        // At least five such rows are asked for, as a set with one length would also come from a
        // report with a single amount.
        EXPECT_GE(filas.size(), 5) << textoPdf().toStdString();
        EXPECT_EQ(finales.size(), 1) << filas.join(QLatin1Char('\n')).toStdString();
    }
}

// On the salon's 1024 × 768 screen the font of the prints, the size and
// their captions show whole; so does a printer with a long name.
TEST_F(VentanaCierre, ThePrintersFontAndSizeShowWhole)
{
    FijarConsultaImpresoras([] { return QStringList{QStringLiteral("Impresora térmica del mostrador")}; });
    auto v = abrir();
    v->resize(1024, 740);
    // The new size reaches the controls through the layout when the pending events are handled;
    // the widths read before that would be the old ones.
    QApplication::processEvents();
    // Compares the control's width with that of its text in its own font plus a margin in pixels:
    // 30 for the boxes, 8 for the size field and none for the caption.
    const auto entero = [](QWidget* w, const QString& texto, int margen) {
        return w->width() >= w->fontMetrics().horizontalAdvance(texto) + margen;
    };
    EXPECT_TRUE(entero(v->comFuente, v->comFuente->currentText(), 30)) << v->comFuente->currentText().toStdString();
    EXPECT_TRUE(entero(v->comImpresora, v->comImpresora->currentText(), 30));
    EXPECT_TRUE(entero(v->etiCampo.at(27), v->etiCampo.at(27)->text(), 0));
    EXPECT_TRUE(entero(v->bdCampo[1], QStringLiteral("99"), 8));
}

TEST_F(VentanaCierre, F9PrintsOnlyTheSelectedRows)
{
    auto v = abrir();
    v->btnCierre[0]->click();
    v->lvListados->setFocus();
    // The expense is the list's last row.
    v->lvListados->selectRow(v->listaPantalla().rowCount() - 1);
    // Makes sure that the row selected is the expense before anything is printed. Were the order
    // of the list to change, the test would stop here instead of failing later over a missing
    // 8,40.
    ASSERT_EQ(v->listaPantalla().index(v->listaPantalla().rowCount() - 1, ccDocumento).data().toString(),
              QStringLiteral("Gasto"));
    QTest::keyClick(v->lvListados, Qt::Key_F9);
    const QString impreso = textoPdf();
    EXPECT_TRUE(impreso.contains(QStringLiteral("Cierre de Caja"))) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains(QStringLiteral("8,40"))) << impreso.toStdString();
    // The heading is printed whatever is selected, so it is the missing tickets that show the
    // print kept to the selection.
    EXPECT_FALSE(impreso.contains(QStringLiteral("Ticket de Venta"))) << impreso.toStdString();
}

TEST_F(VentanaCierre, TheListIsSavedToTheFileTheUserNames)
{
    auto v = abrir();
    v->btnCierre[0]->click();
    const QString ruta = carpetaPdf_.filePath(QStringLiteral("cierre.txt"));
    // The answer carries the path as the text typed into the dialog, in place of the name the
    // window suggests, which is made from the date of the list.
    dialogos().responder(Respuesta::Aceptar, ruta);
    v->GuardarListaCierreEnFichero();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas().front().titulo, QStringLiteral("Listado en Fichero"));
    EXPECT_EQ(dialogos().preguntas().front().valorInicial, QStringLiteral("CierreCaja 15-03-2024.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read as Latin-1, one byte for each character. The texts looked for are plain
    // ASCII.
    const QString contenido = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(contenido.contains(QStringLiteral("Cierre de Caja")));
    // One line for each pending ticket of the till: 1, 2, 3 and 4.
    EXPECT_EQ(contenido.count(QStringLiteral("Ticket de Venta")), 4);
    EXPECT_TRUE(contenido.contains(QStringLiteral("169,85")) || contenido.contains(QStringLiteral("24,20")));
    dialogos().reiniciar();

    // Cancelled: no file.
    const QString otra = carpetaPdf_.filePath(QStringLiteral("otra.txt"));
    dialogos().responder(Respuesta::Cancelar);
    v->GuardarListaCierreEnFichero();
    EXPECT_FALSE(QFile::exists(otra));
}

// Reads the column back from the screen list after each header click. Seven rows are expected:
// four tickets, two incomes and the expense.
TEST_F(VentanaCierre, ColumnHeaderSortsAscendingThenReversesAndAnotherColumnStartsAscending)
{
    auto v = abrir();
    v->btnCierre[0]->click();
    const auto columna = [&](int c) {
        QStringList l;
        for (int f = 0; f < v->listaPantalla().rowCount(); ++f)
            l << v->listaPantalla().index(f, c).data().toString();
        return l;
    };
    // Amounts sort as text: "10,00" < "11,55" < "12,50" < "20,00" < "23,10" < "24,20" < "8,40".
    const QStringList ascendente{"10,00", "11,55", "12,50", "20,00", "23,10", "24,20", "8,40"};
    QStringList descendente = ascendente;
    std::reverse(descendente.begin(), descendente.end());
    v->lvListados_ColumnClick(ccImporte);
    EXPECT_EQ(columna(ccImporte), ascendente);
    v->lvListados_ColumnClick(ccImporte);
    EXPECT_EQ(columna(ccImporte), descendente);
    v->lvListados_ColumnClick(ccImporte);
    EXPECT_EQ(columna(ccImporte), ascendente);
    // After three clicks the amounts stand in ascending order, so a fourth click on them would
    // reverse it. Moving to another column here shows that the direction begins again and is not
    // carried over from the last column.
    v->lvListados_ColumnClick(ccDocumento);
    EXPECT_EQ(columna(ccDocumento).first(), QStringLiteral("Gasto"));
    EXPECT_EQ(v->lvListados->horizontalHeader()->sortIndicatorSection(), int(ccDocumento));
    EXPECT_EQ(v->lvListados->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(VentanaCierre, CountedCashTakesTheCommaTheKeypadAndTheCashCount)
{
    auto v = abrir();
    // Clicking the prompt empties it and opens the keypad; cancelling leaves it empty.
    {
        Conductor c;
        // Cancels the keypad as the user would. The conductor has to exist before the mouse click,
        // because the keypad opens within it.
        c.cuando<frmCantidadPrecio>([](frmCantidadPrecio& k) { k.on_btnCancelar_clicked(); });
        QTest::mouseClick(v->txtImporteCaja, Qt::LeftButton);
    }
    EXPECT_TRUE(v->txtImporteCaja->text().isEmpty());
    EXPECT_EQ(v->CampoTeclado(), nullptr);
    v->txtImporteCaja->setFocus();
    // Typed with a point, as a numeric keypad sends it, and turned into a comma by the field.
    QTest::keyClicks(v->txtImporteCaja, QStringLiteral("12.5"));
    EXPECT_EQ(v->txtImporteCaja->text(), QStringLiteral("12,5"));

    // The cash count starts from the field's text and hands its total back.
    QString inicial;
    {
        Conductor c;
        c.cuando<frmArqueo>([&inicial](frmArqueo& a) {
            // The count window hands its result over in this way: the total in Resultado1,
            // Eleccion to say that it was confirmed, then accept().
            inicial = a.TextoInicial;
            a.Resultado1 = QStringLiteral("250");
            a.Eleccion = true;
            a.accept();
        });
        v->cmdArqueo_Click();
    }
    EXPECT_EQ(inicial, QStringLiteral("12,5"));
    EXPECT_EQ(v->txtImporteCaja->text(), QStringLiteral("250"));

    // With the Cashlogy machine in use no count window opens and the field stays.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy"), QStringLiteral("Si"));
    // No conductor is waiting this time, as no count window should open. The last check confirms
    // that none was left open.
    v->cmdArqueo_Click();
    EXPECT_EQ(v->txtImporteCaja->text(), QStringLiteral("250"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(VentanaCierre, TheZChoiceIsRememberedFromOneWindowToTheNext)
{
    // With the setting absent the box starts ticked. The choice is written when the window closes,
    // as "0" for unticked, and the next window reads it at load; that is why close() comes before
    // the check.
    BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImprimirZ"));
    auto v = abrir();
    EXPECT_TRUE(v->chk_ImprimirZ->isChecked());
    v->chk_ImprimirZ->setChecked(false);
    v->close();
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImprimirZ")), QStringLiteral("0"));
    auto otra = abrir();
    EXPECT_FALSE(otra->chk_ImprimirZ->isChecked());
}

TEST_F(VentanaCierre, ThePickedEmployeeIsTheEntryOfExactlyThatCode)
{
    // Entries "1 - Ana" and "12 - Bea": picking 12 must not stop at "1 - Ana".
    auto v = abrir([](frmElegirEmpleado& p) {
        // The argument is a position counted from zero and not a code: with Ana and Bea offered, 1
        // means Bea, whose code is 12.
        p.SeleccionarEmpleado(1);
        if (p.isVisible())
            p.close(); // the picker offered fewer employees: the checks below say so
    });
    EXPECT_EQ(v->comEmpleado->currentText(), QStringLiteral("12 - Bea"));
    EXPECT_EQ(v->txtEmpleado->text(), QStringLiteral("Bea"));
    // A window whose picker is closed without a choice stays on the first entry.
    auto w = abrir();
    EXPECT_EQ(w->comEmpleado->currentText(), QStringLiteral("1 - Ana"));
}

TEST_F(VentanaCierre, AClosingPickedInTheHistoryIsShownAtActivationAndForgottenAtUnload)
{
    auto v = abrir();
    // The number of the closing set up for the 14th, left where the history window leaves its
    // choice. Activation must load its employee and date and keep the closing command disabled,
    // because that closing is already done.
    ResultadoSeleccion = 5;
    v->Form_Activate();
    EXPECT_EQ(v->txtEmpleado->text(), QStringLiteral("Marta"));
    EXPECT_EQ(v->TxtFecha->text(), QStringLiteral("14-03-2024"));
    EXPECT_FALSE(v->btnCierre[1]->isEnabled());
    v->close();
    // Unloading puts the -1 back, so that the next window does not open on an old closing.
    EXPECT_EQ(ResultadoSeleccion, -1);
}

// Command 12 closes the window in every case; the setting decides only whether a backup is made
// first. An empty setting counts as yes.
TEST_F(VentanaCierre, BackupAndExitFollowsItsSettingAlone)
{
    struct Caso {
        const char* nombre;
        const char* ajuste;
        bool copia;
    };
    const Caso casos[] = {{"no", "No", false}, {"vacio", "", true}, {"si", "Si", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The folder is emptied before each case, so the files counted afterwards are those of
        // this case and the expected number can be exact.
        QDir(RutaEnDatos(QStringLiteral("COPIAS"))).removeRecursively();
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("CopiasSeguridadAutomaticas"),
                             QString::fromUtf8(c.ajuste));
        auto v = abrir();
        v->btnCierre[0]->click(); // queries of the list were open
        v->btnCierre[12]->click();
        EXPECT_FALSE(v->isVisible());
        const QStringList copias =
            QDir(RutaEnDatos(QStringLiteral("COPIAS"))).entryList({QStringLiteral("*.ZIP")}, QDir::Files);
        EXPECT_EQ(copias.size(), c.copia ? 1 : 0) << copias.join(' ').toStdString();
    }
}

TEST_F(VentanaCierre, TheMenuCommandOpensTheWindowOnTheTill)
{
    // The window is opened here by its registered name, as a menu does, with the till in the
    // opening data. Till 3 is used because the other tests work on till 1, and a till left at that
    // value would show.
    RegistrarVentanasCaja();
    AperturaVentana datos;
    datos.CajaActual = 3;
    {
        Conductor c;
        c.cuando<frmElegirEmpleado>([](frmElegirEmpleado& p) { p.close(); });
        ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmCierreCaja"), datos));
    }
    frmCierreCaja* abierta = nullptr;
    // The window belongs to the program and the test gets no pointer to it, so it is looked for
    // among the top-level ones. Asking for a visible one avoids picking a window that was closed
    // before.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmCierreCaja*>(w); c && c->isVisible())
            abierta = c;
    ASSERT_NE(abierta, nullptr);
    EXPECT_EQ(abierta->CajaActual, 3);
    EXPECT_EQ(abierta->etiNombre.at(0)->text(), QStringLiteral("3 - Cabina"));
    abierta->close();
}

TEST_F(VentanaCierre, DeclinedShiftLeavesTheShowCommandDisabledButF5StillBuildsTheList)
{
    // Set before the window opens, so that the load itself finds it. It leaves the button
    // disabled, while F5 goes straight to building the list and then enables the closing.
    ResultadoSeleccion = 9999;
    auto v = abrir();
    EXPECT_FALSE(v->btnCierre[0]->isEnabled());
    v->lvListados->setFocus();
    QTest::keyClick(v->lvListados, Qt::Key_F5);
    EXPECT_EQ(v->modelo().rowCount(), 7);
    EXPECT_TRUE(v->btnCierre[1]->isEnabled());
}

TEST_F(VentanaCierre, AStoredZChoiceThatIsNoNumberStopsTheLoadAndIsNotOverwritten)
{
    // The setting should hold a number, so reading "Si" ends the load with error 13. A load cut
    // short must not save its choices on closing: the unticked or ticked box of such a window says
    // nothing about what the user wants.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImprimirZ"), QStringLiteral("Si"));
    dialogos().responder(Respuesta::Aceptar);
    auto v = abrir({}, false); // the load stops before the employee picker
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().startsWith(QStringLiteral("Se ha producido el error nº 13.")));
    EXPECT_FALSE(v->FormularioCargado);
    v->close();
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImprimirZ")), QStringLiteral("Si"));
}

TEST_F(VentanaCierre, APrintNotConnectedSaysSoAndAConnectedOneRuns)
{
    auto v = abrir();
    v->btnCierre[0]->click();
    // The prints are looked up by the number of their button. Replacing entry 4 shows that the
    // button runs what is there, and erasing entry 5 shows that a button without a routine says so
    // with its own caption.
    v->imprimirListado[4] = [this] { pasos << QStringLiteral("diario"); };
    v->btnCierre[4]->click();
    EXPECT_EQ(pasos, QStringList{QStringLiteral("diario")});
    dialogos().responder(Respuesta::Aceptar);
    v->imprimirListado.erase(5); // a print without its routine
    v->btnCierre[5]->click();
    EXPECT_EQ(dialogos().textos(),
              QStringList{QStringLiteral("«4. Imprimir Diario de Ventas» todavía no está disponible en esta versión del programa.")});
}

TEST_F(VentanaCierre, TheKeypadWritesToTheDateFieldLastLeft)
{
    auto v = abrir();
    v->chkFacturado->click();
    v->chkFranjaFecha->click();
    v->txtFecha1->setFocus();
    v->txtFecha1->setText(QStringLiteral("010324"));
    // Moving the focus is the step under test: leaving the field turns "010324" into "01-03-2024"
    // and makes it the one the keypad will write to.
    v->txtFecha2->setFocus(); // leaving the first date checks and completes it
    EXPECT_EQ(v->txtFecha1->text(), QStringLiteral("01-03-2024"));
    EXPECT_EQ(v->CampoTeclado(), v->txtFecha1);
    QString mostrado;
    {
        Conductor c;
        c.cuando<frmCantidadPrecio>([&mostrado](frmCantidadPrecio& k) {
            mostrado = k.etiNumero->text();
            // The value comes back as the count window gives it, through Resultado1 and Eleccion.
            // Afterwards no field is remembered, so a later keypad has to be given its target
            // again.
            k.Resultado1 = QStringLiteral("02-03-2024");
            k.Eleccion = true;
            k.accept();
        });
        v->btnTeclado_Click();
    }
    EXPECT_EQ(mostrado, QStringLiteral("01-03-2024"));
    EXPECT_EQ(v->txtFecha1->text(), QStringLiteral("02-03-2024"));
    EXPECT_EQ(v->CampoTeclado(), nullptr);
}

// The keypad of the counted cash names what is typed, and hands the amount back.
TEST_F(VentanaCierre, TheCountedCashKeypadNamesWhatIsTyped)
{
    auto v = abrir();
    QString titulo;
    {
        Conductor c;
        c.cuando<frmCantidadPrecio>([&titulo](frmCantidadPrecio& k) {
            titulo = k.windowTitle();
            k.Resultado1 = QStringLiteral("169,85");
            k.Eleccion = true;
            k.accept();
        });
        // Called directly, as the other keypad test already goes through the mouse. The title is
        // kept from inside the conductor because the keypad is gone once the call returns.
        v->txtImporteCaja_Click();
    }
    EXPECT_EQ(titulo, QStringLiteral("Importe contado en caja"));
    EXPECT_EQ(v->txtImporteCaja->text(), QStringLiteral("169,85"));
}

} // namespace

namespace {

// The window as the program opens it, with its own run and prints: the
// list shown, then closed through the confirmation.
// A breakdown that cannot be printed says so with the printer error and why.
TEST_F(VentanaCierre, ABreakdownThatCannotBePrintedGivesThePrinterError)
{
    auto v = abrir();
    v->btnCierre[0]->click();
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ConexionTicket1"), QStringLiteral("[Windows]. Termica"));
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("UsarCodigosControlTicket1"), QStringLiteral("Si"));
    QByteArray trabajo;
    // The factory gives an output in memory built to be unavailable, so the print fails without a
    // real printer. It holds a reference to trabajo, which is why the factory is reset before the
    // test ends.
    FijarFabricaSalidaTicket(
        [&](const ImpresoraTicket&) { return std::make_unique<pruebas::SalidaMemoria>(&trabajo, false); });
    dialogos().reiniciar();
    // Two messages are expected, so two answers are queued: the first for the report of the raw
    // output and the second for that of the print.
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    v->btnCierre[5]->click(); // "4. Imprimir Diario de Ventas"
    FijarFabricaSalidaTicket({});
    // The set-up does not clear these two keys, so the test leaves them empty itself; the next one
    // would otherwise find this printer chosen.
    for (const char* clave : {"ConexionTicket1", "UsarCodigosControlTicket1"})
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave), QString());
    // The raw job's own report, then the print's.
    EXPECT_EQ(dialogos().textos(),
              QStringList({QStringLiteral("Controlador de Impresora no reconocido."),
                           QStringLiteral("Error de impresora. Por favor, revise la configuración de impresora.\n"
                                          "Impresora no disponible")}));
    // Nothing may have been sent to an output that was refused.
    EXPECT_TRUE(trabajo.isEmpty());
}

// On a computer without any printer, with the ticket printer chosen from
// the empty list of Windows printers, "1. Imprimir Cierre de Caja" and the
// Z the closing prints go to PDF files of the data folder, each told with
// the printer that could not print and where its file is.
TEST_F(VentanaCierre, WithoutAnyPrinterTheClosingReportAndTheZGoToPdfFiles)
{
    FijarConsultaImpresoras([] { return QStringList{}; });
    FijarImpresoraPrograma(SuperficieImpresion::EnImpresora()); // the default printer, which is not there
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ConexionTicket1"), QStringLiteral("[Windows]. "));
    auto v = abrirConSusProcesos();
    const QString cabecera = QStringLiteral("No se puede imprimir en la impresora predeterminada: no hay ninguna "
                                            "impresora instalada en este equipo.\nSe ha guardado la impresión en el "
                                            "archivo:\n");
    // The file a message names, and that file's text.
    const auto fichero = [&](const QString& aviso) {
        // Only the text after the fixed heading is the path. It is shown to the user with the
        // system's separators and turned back to "/" so that it can be compared with the paths Qt
        // gives. A failed check here does not stop the lambda, which has to return a value.
        EXPECT_TRUE(aviso.startsWith(cabecera)) << aviso.toStdString();
        return QDir::fromNativeSeparators(aviso.mid(cabecera.size()));
    };
    // The runs of spaces that -layout uses to keep the columns are reduced to one, so a phrase is
    // found however wide its gaps are on the page.
    const auto texto = [](const QString& ruta) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    };

    dialogos().responder(Respuesta::Aceptar);
    v->btnCierre[3]->click(); // "1. Imprimir Cierre de Caja"
    ASSERT_EQ(dialogos().textos().size(), 1);
    const QString x = fichero(dialogos().textos().front());
    EXPECT_EQ(QFileInfo(x).absolutePath(), RutaEnDatos(QStringLiteral("Impresiones")));
    EXPECT_TRUE(QFileInfo(x).fileName().startsWith(QStringLiteral("Cierre X caja 1 "))) << x.toStdString();
    // The report of the list shown: the drawer's 169,85 worked out above.
    EXPECT_TRUE(texto(x).contains(QStringLiteral("Cierre de Caja X"))) << texto(x).toStdString();
    EXPECT_TRUE(texto(x).contains(QStringLiteral("169,85"))) << texto(x).toStdString();

    dialogos().reiniciar();
    v->chk_ImprimirZ->setChecked(true);
    // The answers are used in the order in which the dialogs open, and the message about the Z
    // comes last. That is why its path is read from the last text below.
    dialogos().responder(Respuesta::Aceptar); // the confirmation
    dialogos().responder(Respuesta::Aceptar); // "Proceso finalizado", once the closing is stored
    dialogos().responder(Respuesta::Aceptar); // where the Z is
    v->btnCierre[1]->click();
    ASSERT_GT(v->NumeroCierre, 5);
    ASSERT_FALSE(dialogos().textos().isEmpty());
    const QString z = fichero(dialogos().textos().last());
    // The name of the Z file is built from the closing's number, so the exact path can be worked
    // out; for the X only the beginning of the name is checked.
    EXPECT_EQ(z, RutaEnDatos(QStringLiteral("Impresiones/Cierre Z %1.pdf").arg(v->NumeroCierre)));
    EXPECT_TRUE(texto(z).contains(QStringLiteral("Cierre de Caja Z"))) << texto(z).toStdString();
    EXPECT_TRUE(texto(z).contains(QStringLiteral("Numero de Cierre :%1").arg(v->NumeroCierre))) << texto(z).toStdString();
    // These files are written to the data folder and not to the test's temporary one, so they have
    // to be removed here.
    QFile::remove(x);
    QFile::remove(z);
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ConexionTicket1"), QString());
}

// The printer box ends with "Archivo PDF": chosen among the printers, the
// list (F8) and "1. Imprimir Cierre de Caja" go to PDF files and the program's
// printer stays as it was; on a computer without printers it is the one
// entry, and each print says which printer it could not reach.
TEST_F(VentanaCierre, ThePrinterBoxOffersThePdfFileForTheListAndTheReport)
{
    struct Caso {
        const char* nombre;
        QStringList instaladas;
        bool elegir; // "Archivo PDF" chosen in the box
        QString sinImpresora;
    } casos[] = {
        {"ChosenAmongThePrinters", {QStringLiteral("Oficina")}, true, QString()},
        {"TheOneEntryWithoutPrinters", {}, false,
         QStringLiteral("No se puede imprimir en la impresora predeterminada: no hay ninguna impresora instalada en "
                        "este equipo.\n")},
    };
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ConexionTicket1"), QStringLiteral("[Windows]. "));
    const QString cabeceraAviso = QStringLiteral("Se ha guardado la impresión en el archivo:\n");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The query takes its own copy of the list, because it stays installed after this line and
        // is asked again whenever the printers are needed.
        FijarConsultaImpresoras([l = c.instaladas] { return l; });
        FijarImpresoraPrograma(SuperficieImpresion::EnImpresora());
        auto v = abrirConSusProcesos();
        QStringList entradas;
        for (int i = 0; i < v->comImpresora->count(); ++i)
            entradas << v->comImpresora->itemText(i);
        EXPECT_EQ(entradas, c.instaladas + QStringList{QStringLiteral("Archivo PDF")});
        if (c.elegir) {
            EXPECT_TRUE(v->btnPropiedades->isEnabled());
            v->comImpresora->setCurrentIndex(v->comImpresora->count() - 1);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
            // user, so the signal is sent by hand. The last entry is taken because the PDF file
            // comes after the installed printers.
            emit v->comImpresora->activated(v->comImpresora->count() - 1);
        }
        EXPECT_EQ(v->comImpresora->currentText(), QStringLiteral("Archivo PDF"));
        EXPECT_FALSE(v->btnPropiedades->isEnabled());

        // The file a message names, once it says what it should.
        const auto fichero = [&] {
            const QStringList textos = dialogos().textos();
            EXPECT_EQ(textos.size(), 1);
            // value(0) gives an empty text when there is no message, so the checks fail in order
            // instead of the program stopping on a missing element.
            const QString aviso = textos.value(0);
            EXPECT_TRUE(aviso.startsWith(c.sinImpresora + cabeceraAviso)) << aviso.toStdString();
            const QString ruta = QDir::fromNativeSeparators(aviso.mid(c.sinImpresora.size() + cabeceraAviso.size()));
            EXPECT_EQ(QFileInfo(ruta).absolutePath(), RutaEnDatos(QStringLiteral("Impresiones")));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
            p.waitForFinished(30000);
            // Removed once its text has been extracted, since the process has finished by then.
            // Each case prints twice and leaves nothing behind in the data folder.
            QFile::remove(ruta);
            return QString::fromUtf8(p.readAllStandardOutput()).simplified();
        };
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        v->lvListados->setFocus();
        QTest::keyClick(v->lvListados, Qt::Key_F8);
        const QString lista = fichero();
        for (const char* t : {"Cierre de Caja", "Ticket de Venta", "24,20", "23,10"})
            EXPECT_TRUE(lista.contains(QString::fromUtf8(t))) << t << "\n" << lista.toStdString();

        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        v->btnCierre[3]->click(); // "1. Imprimir Cierre de Caja"
        const QString informe = fichero();
        EXPECT_TRUE(informe.contains(QStringLiteral("Cierre de Caja X"))) << informe.toStdString();
        EXPECT_TRUE(informe.contains(QStringLiteral("169,85"))) << informe.toStdString(); // the drawer worked out above
        // The program's printer still has no name, as set at the start of the case: choosing the
        // PDF file in the box serves this window and does not change it.
        EXPECT_EQ(ImpresoraPrograma().nombre(), QString());
    }
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ConexionTicket1"), QString());
}

TEST_F(VentanaCierre, TheProgramsOwnRunClosesTheListShownAndASecondWindowFindsNothing)
{
    auto v = abrirConSusProcesos();
    // "4. Imprimir Diario de Ventas": the sales by article of the list
    // shown go to the ticket printer, which is not set up: that is said in
    // one sentence, once, and nothing is sent.
    dialogos().responder(Respuesta::Aceptar);
    v->btnCierre[5]->click();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas().back().texto,
              QStringLiteral("No hay ninguna impresora de tickets configurada. Elija al cobrar un ticket una impresora "
                             "del sistema o «Archivo PDF»."));
    dialogos().reiniciar();
    // Without a Z there is no print to report on, so two answers are enough for the whole closing.
    v->chk_ImprimirZ->setChecked(false);
    dialogos().responder(Respuesta::Aceptar); // the confirmation
    dialogos().responder(Respuesta::Aceptar); // "Proceso finalizado", once the closing is stored
    v->btnCierre[1]->click();
    EXPECT_FALSE(v->isVisible());
    ASSERT_GT(v->NumeroCierre, 5); // after the closing of the 14th

    // Looks the closing up by the number the window kept, and so checks what was stored and not
    // what was on screen.
    dao::Recordset h = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT * FROM [Histórico Cierres Caja] WHERE [Numero]=?"), {v->NumeroCierre});
    ASSERT_FALSE(h.Eof());
    // The figures of the file's header: cash 45,75, card 23,10, drawer 169,85.
    EXPECT_NEAR(h.doble(QStringLiteral("Suma Tickets Efectivo")), 45.75, 1e-9);
    EXPECT_NEAR(h.doble(QStringLiteral("Suma Tickets Tarjeta")), 23.10, 1e-9);
    EXPECT_NEAR(h.doble(QStringLiteral("Total")), 169.85, 1e-9);
    // Tickets 1 to 4 take the closing's text. Ticket 5 keeps that of the day before, 6 its invoice
    // and 9, of the other till, stays without a document: closing till 1 must not touch them.
    EXPECT_EQ(filas(QStringLiteral("Cabecera Tickets de Venta"), {"Numero", "Documento"}),
              (QStringList{QStringLiteral("1|Cierre caja 15-03-2024"), QStringLiteral("2|Cierre caja 15-03-2024"),
                           QStringLiteral("3|Cierre caja 15-03-2024"), QStringLiteral("4|Cierre caja 15-03-2024"),
                           QStringLiteral("5|Cierre caja 14-03-2024"), QStringLiteral("6|En Factura nº 55"),
                           QStringLiteral("9|")}));

    // Nothing is left to close.
    dialogos().reiniciar();
    // The message that nothing is pending appears on showing the list. A second window is used
    // because the first one closed itself after its run.
    dialogos().responder(Respuesta::Aceptar);
    auto otra = abrir();
    otra->btnCierre[0]->click();
    EXPECT_EQ(otra->modelo().rowCount(), 0);
    ASSERT_FALSE(dialogos().preguntas().empty());
    EXPECT_TRUE(dialogos().preguntas().back().texto.startsWith(QStringLiteral("No existe ningún ticket pendiente.")));
}

} // namespace
