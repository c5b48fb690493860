// The closing prints of a till (the X and Z report, the cash diary and the
// summaries) on every destination, from one small closing worked out by hand:
//
// till "1 - Mostrador", 17-12-2026 at 10:30:05; company "PELUQUERIA ALBA SL";
// tickets 101 cash 12,50 (shown with its pesetas beside it), 102 card 30,00,
// 103 cash 7,25; customer receipt 7 of 20,00; starting cash 100,00.
//   cash tickets  12,50 + 7,25          = 19,75
//   all tickets   19,75 + 30,00         = 49,75
//   drawer total  19,75 + 20,00 + 100,00 = 139,75
//
// The ticket printer's codes: start ESC @ (27,64), end ESC d 3 (27,100,3),
// underline ESC - 1 (27,45,49) and ESC - 0 (27,45,48).
//
// Every expected line is written from the report's layout: rules of 40 and
// bodies of 33 characters, or 27 and 26 in the narrow layout; numbers
// right-aligned in 9, amounts in 11 (8 in a narrow raw job).

#include "cash/CierreCaja.h"
#include "cash/ImprimirCierreCaja.h"
#include "cash/ModeloCierreCaja.h"
#include "cash/ResumenCaja.h"

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/Entorno.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/Pseudoterminal.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "platform/devices/PuertoSerie.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "printing/ApoyoImpresion.h"
#include "schema/Pasos.h"

#include <QFile>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

using namespace brv;
using pruebas::CarpetaTemporal;
using pruebas::Pseudoterminal;
using pruebas::SalidaMemoria;

namespace {

// The width goes first because QString's fill constructor takes the count before the character:
// reglaDe('-', 27) is 27 dashes, the narrow rule, and 40 makes the normal one.
QString reglaDe(char c, int ancho)
{
    return QString(ancho, QLatin1Char(c));
}

// Builds a fresh value on each call, so a test may change its copy without touching another's.
// Captions and values go in two parallel arrays: position k of one belongs to position k of the
// other, as "Total:" and "139,75" at 11. Positions 13 to 15 are not filled here.
DatosInformeCierre datosDelDia()
{
    DatosInformeCierre d;
    d.empresa = {"PELUQUERIA ALBA SL", "Calle Mayor 5", "08001  Barcelona", "Barcelona", "B12345678"};
    const char* const campos[13] = {"Caja:",           "Fecha:",         "2 Tickets Efectivo:", "1 Tickets Tarjeta:",
                                    "1 Recibos Clientes:", "0 Ingresos:", "0 Pagos Prov.:",      "0 Pagos Repr.:",
                                    "0 Pagos Dep.:",   "0 Gastos: ",     "Saldo Inicial Caja:", "Total:",
                                    "Total Personas:"};
    // The cash value carries its pesetas in brackets, as the screen shows it. The expected lines
    // hold just "19,75", so a report that let the bracket through would fail the comparisons
    // below.
    const char* const valores[13] = {"1 - Mostrador", "17-12-2026", "19,75 (3.286)", "30,00", "20,00", "0,00", "0,00",
                                     "0,00",          "0,00",       "0,00",          "100,00", "139,75", "3"};
    for (size_t k = 0; k < 13; ++k) {
        d.etiCampo[k] = QString::fromUtf8(campos[k]);
        d.etiNombre[k] = QString::fromUtf8(valores[k]);
    }
    // The collections of sales notes and payments of purchase notes.
    d.etiCampo[16] = "0 Cobros N. Venta:";
    d.etiNombre[16] = "0,00";
    // The place in the array is not the place on paper. The expected totals put field 16 after "0
    // Ingresos:" (5) and field 17 after "0 Gastos:" (9), before the starting cash (10).
    d.etiCampo[17] = "0 Pagos N. Compra:";
    d.etiNombre[17] = "0,00";
    // Each row is document, payment method, number and amount. The receipt has no method, which
    // tells it from the tickets, and the first amount carries pesetas that the printed rows must
    // drop.
    d.filas = {{"Ticket de Venta", "Efectivo", "101", "12,50 (2.080)"},
               {"Ticket de Venta", "Tarjeta", "102", "30,00"},
               {"Ticket de Venta", "Efectivo", "103", "7,25"},
               {"Recibo de Cliente", "", "7", "20,00"}};
    // Given ready made, not summed from the rows above: 12,50 + 30,00 + 7,25. The receipt's 20,00
    // is left out, since this is the sum of tickets alone.
    d.totalTickets = "49,75";
    return d;
}

// Just the rows go; captions, amounts and the ticket total stay filled. The reports expected from
// it show no totals block, so these tests prove that the missing rows suppress it, not missing
// figures.
DatosInformeCierre datosSinFilas()
{
    DatosInformeCierre d = datosDelDia();
    d.filas.clear();
    return d;
}

// The heading up to the title: the company between two rules.
QStringList empresa(int ancho)
{
    // Seven lines in all: a rule, the five company lines and a rule. The title therefore has index
    // 7 in a printed report, which the test without underline codes relies on.
    return QStringList{reglaDe('*', ancho)} + datosDelDia().empresa + QStringList{reglaDe('*', ancho)};
}

const QString kCaja = "Caja: 1 - Mostrador";
// The time of day is nowhere in the data, whose date field holds just "17-12-2026". It has to
// match the clock that the fixture's SetUp fixes at 10:30:05.
const QString kFecha = "Fecha: 17-12-2026 10:30:05";

// The documents on the port, in both layouts.
const QStringList kFilasPuerto = {"Ticket Efec.      101       12,50", "Tarjeta           102       30,00",
                                  "Ticket Efec.      103        7,25", "Recibo              7       20,00"};
// Twelve lines in print order. The caption starts at the left and the amount ends at character 33:
// "2 Tickets Efectivo:" is 19 characters, then 9 blanks and the 5 of "19,75". Keep the two ticket
// lines first: the diary and the full summary take them by index, and the latter adds the rest
// with mid(2) after "Total Tickets:".
const QStringList kTotales33 = {"2 Tickets Efectivo:         19,75", "1 Tickets Tarjeta:          30,00",
                                "1 Recibos Clientes:         20,00", "0 Ingresos:                  0,00",
                                "0 Cobros N. Venta:           0,00", "0 Pagos Prov.:               0,00",
                                "0 Pagos Repr.:               0,00", "0 Pagos Dep.:                0,00",
                                "0 Gastos:                    0,00", "0 Pagos N. Compra:           0,00",
                                "Saldo Inicial Caja:        100,00", "Total:                     139,75"};
// The same twelve lines in the same order, one character narrower than the 27 of the rule. "Saldo
// Inicial Caja: 100,00" is the tightest: 19 + 1 + 6 = 26.
const QStringList kTotales26 = {"2 Tickets Efectivo:  19,75", "1 Tickets Tarjeta:   30,00", "1 Recibos Clientes:  20,00",
                                "0 Ingresos:           0,00", "0 Cobros N. Venta:    0,00", "0 Pagos Prov.:        0,00",
                                "0 Pagos Repr.:        0,00", "0 Pagos Dep.:         0,00", "0 Gastos:             0,00",
                                "0 Pagos N. Compra:    0,00", "Saldo Inicial Caja: 100,00", "Total:              139,75"};
// The diary's own rows. They differ from kFilasPuerto in the card ticket, "Ticket Tarj." instead
// of "Tarjeta", and in having no row for the receipt.
const QStringList kTicketsResumen = {"Ticket Efec.      101       12,50", "Ticket Tarj.      102       30,00",
                                     "Ticket Efec.      103        7,25"};

// Used for the paper feed at the end of a report. The text matters as well as the count, because
// the serial port is sent empty lines and the other routes a single blank in each.
QStringList veces(int n, const QString& linea)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << linea;
    return l;
}

// What each route makes of the lines.
QByteArray porSerie(const QStringList& lineas)
{
    // The opening bytes are the 27,64 set as TicketInicioDatos in SetUp, so the two must change
    // together. The line end is LF then CR, the reverse of the file route. Splitting such a job at
    // '\n' therefore leaves a '\r' at the front of the following line.
    QByteArray b("\x1b@");
    for (const QString& l : lineas)
        b += l.toLatin1() + "\n\r";
    // The literal is in two pieces because 'd' is a hexadecimal digit: written as one, "\x1bd"
    // would be read as a single escape and not as ESC followed by 'd'. The bytes are the 27,100,3
    // of TicketFinDatos.
    return b + "\x1b" "d\x03";
}
QByteArray porFichero(const QStringList& lineas)
{
    // A file gets neither the start nor the end codes, just the lines closed by CR LF. The
    // underline codes still appear, because they are part of the title line itself.
    QByteArray b;
    for (const QString& l : lineas)
        b += l.toLatin1() + "\r\n";
    return b;
}

// Names the combinations of data and flags that the tables below use, so that one table can mix
// closing reports and summaries. The two "empty" ones use the data without rows.
enum class Informe { X, XVacia, ZResumen, Diario, Completo, CompletoVacio };

ResultadoImpresion imprimir(Informe informe)
{
    // In ImprimirCierreCaja the flag before the letter leaves the rows out: the Z with true is
    // expected to go from its number straight to the totals. In ImprimirResumenCaja the last flag
    // chooses the full summary, with its own title, over the diary. There is no default, so a
    // compiler that checks switches over enums can point out an enumerator without a case.
    switch (informe) {
    case Informe::X: return ImprimirCierreCaja(datosDelDia(), {}, false, "X");
    case Informe::XVacia: return ImprimirCierreCaja(datosSinFilas(), {}, false, "X");
    case Informe::ZResumen: return ImprimirCierreCaja(datosDelDia(), {}, true, "Z", 57);
    case Informe::Diario: return ImprimirResumenCaja(datosDelDia(), {}, false, false);
    case Informe::Completo: return ImprimirResumenCaja(datosDelDia(), {}, true, true);
    case Informe::CompletoVacio: return ImprimirResumenCaja(datosSinFilas(), {}, true, true);
    }
    return {};
}

// Makes a print independent of the computer: a fixed clock, no installed printers, waits that are
// noted instead of slept, and known control codes. The port and connection are left to each test,
// since they decide the route.
class InformesCierre : public pruebas::ConAjustesImpresora {
protected:
    void SetUp() override
    {
        ConAjustesImpresora::SetUp();
        FijarReloj(QDateTime(QDate(2026, 12, 17), QTime(10, 30, 5)));
        // An empty list hides the printers of the computer that runs the tests. A test that needs
        // some installs its own list after this.
        FijarConsultaImpresoras([] { return QStringList{}; });
        // The waits asked of the ticket port land in `pausas` and take no time, so a test can
        // check whether a route paused at all. The test of the real pause takes this function away
        // again.
        brv::FijarEsperaPuertoTicket([this](int ms) { pausas.push_back(ms); });
        tpv("TicketInicioDatos", "27,64");
        tpv("TicketFinDatos", "27,100,3");
        tpv("TicketActivaSubrayado", "27,45,49");
        tpv("TicketQuitaSubrayado", "27,45,48");
    }
    void TearDown() override
    {
        // Null means that no test step changed the printer, and then there is nothing to put back.
        // The base's TearDown goes last, as its SetUp went first.
        if (impresoraAnterior)
            FijarImpresoraPrograma(std::move(impresoraAnterior));
        FijarConsultaImpresoras({});
        FijarReloj(QDateTime());
        ConAjustesImpresora::TearDown();
    }
    // The program's printer becomes `nueva` until the test ends.
    void cambiarImpresora(std::unique_ptr<SuperficieImpresion> nueva)
    {
        // Setting a printer returns the one it replaces. The first one returned is kept and later
        // ones are dropped, so that after two changes TearDown still restores the printer from
        // before the test, not the test's first replacement.
        auto anterior = FijarImpresoraPrograma(std::move(nueva));
        if (!impresoraAnterior)
            impresoraAnterior = std::move(anterior);
    }
    // The parallel port "Impresora" (LPT1) as a file of the folder; the
    // device is there before the print, as a real port is.
    static QString puertoParalelo(const CarpetaTemporal& carpeta)
    {
        const QString ruta = carpeta.ruta("lp0");
        QFile f(ruta);
        // Opening for writing creates the file empty, and it is closed when `f` goes out of scope.
        // EXPECT is used because a fatal gtest assertion needs a function that returns void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        tpv("TicketPuerto", "Impresora");
        puerto("LPT1", ruta);
        return ruta;
    }
    static QByteArray leerFichero(const QString& ruta)
    {
        QFile f(ruta);
        // The marker keeps a file that cannot be opened apart from an empty one, and shows up in
        // the failure message when the contents are compared.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fichero>");
    }

    std::vector<int> pausas;
    std::unique_ptr<SuperficieImpresion> impresoraAnterior;
};

// ------------------------------------------------------------------ the port

struct CasoPuerto {
    const char* nombre;
    // True prints through a pseudoterminal, false into a file that stands for the parallel port.
    // It also decides whether porSerie or porFichero turns the lines into bytes.
    bool serie;
    const char* cierre58;
    Informe informe;
    // The expected lines without line ends or start and end codes, which the route adds. Underline
    // codes in the title do belong here.
    QStringList lineas;
};

TEST_F(InformesCierre, EnElPuertoDeLaImpresoraDeTickets)
{
    // The 13 blanks come before the underline starts, so the indent is not underlined. Here the
    // literal can stay in one piece, because '-' is no hexadecimal digit and ends the \x1b escape.
    const QString tituloX = "             \x1b-1Cierre de Caja X\x1b-0";
    const QString tituloZ = "             \x1b-1Cierre de Caja Z\x1b-0";
    const QString cabeceraColumnas = "Documento      Numero     Importe";
    const QString g40 = reglaDe('-', 40), g27 = reglaDe('-', 27);
    // The same report differs by route. On the serial port the closing's number starts with a
    // blank and no empty line follows; in the file it has no blank and an empty line does follow.
    // The X without rows ends in the heading's rule, which has its own line end, so all 13 of the
    // feed show as empty lines, against 12 after a last rule.
    const CasoPuerto casos[] = {
        // The last rule has no line end of its own on the serial port: the
        // first of the 13 line ends of the feed is it.
        {"x_serie_normal", true, "", Informe::X,
         empresa(40) + QStringList{tituloX, kCaja, kFecha, "", cabeceraColumnas, g40} + kFilasPuerto
             + QStringList{g40, "Totales:"} + kTotales33 + QStringList{g40} + veces(12, "")},
        // Only the rules and the totals narrow; the closing's number goes
        // out after a blank and ends with the line end after the heading.
        {"z_serie_estrecha", true, "1", Informe::ZResumen,
         empresa(27) + QStringList{tituloZ, kCaja, kFecha, " Numero de Cierre :57", g27, "Totales:"} + kTotales26
             + QStringList{g27} + veces(12, "")},
        {"x_serie_sin_filas_sin_totales", true, "", Informe::XVacia,
         empresa(40) + QStringList{tituloX, kCaja, kFecha, "", cabeceraColumnas, g40} + veces(13, "")},
        {"x_fichero_estrecha_filas_normales", false, "1", Informe::X,
         empresa(27) + QStringList{tituloX, kCaja, kFecha, "", cabeceraColumnas, g27} + kFilasPuerto
             + QStringList{g27, "Totales:"} + kTotales26 + QStringList{g27} + veces(12, " ")},
        {"z_fichero_normal", false, "", Informe::ZResumen,
         empresa(40) + QStringList{tituloZ, kCaja, kFecha, "Numero de Cierre :57", "", g40, "Totales:"} + kTotales33
             + QStringList{g40} + veces(12, " ")},
        // The diary keeps the normal widths on the port whatever cierre58
        // says; the receipt prints no row.
        {"diario_serie_estrecha_sigue_normal", true, "1", Informe::Diario,
         empresa(40) + QStringList{"             \x1b-1" "Diario de Caja\x1b-0", kCaja, kFecha, "", cabeceraColumnas, g40}
             + kTicketsResumen
             + QStringList{g40, "Totales:", kTotales33[0], kTotales33[1], "Total Tickets:              49,75", g40}
             + veces(12, "")},
        {"completo_fichero", false, "", Informe::Completo,
         empresa(40) + QStringList{"           \x1b-1Resumen Completo\x1b-0", kCaja, kFecha, "", g40, "Totales:",
                                   kTotales33[0], kTotales33[1], "Total Tickets:              49,75"}
             + kTotales33.mid(2) + QStringList{"Total Personas:                 3", g40} + veces(12, " ")},
        {"completo_serie_sin_filas", true, "", Informe::CompletoVacio,
         empresa(40) + QStringList{"           \x1b-1Resumen Completo\x1b-0", kCaja, kFecha, ""} + veces(12, "")},
    };
    for (const CasoPuerto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set for each case, also when empty, so that a narrow case does not leave its layout to
        // the next one.
        tpv("cierre58", c.cierre58);
        if (c.serie) {
            // The pseudoterminal has to live until its bytes are read, and its device name changes
            // from one run to another, so the port is mapped to it inside the loop.
            Pseudoterminal pty;
            ASSERT_TRUE(pty.valido());
            tpv("TicketPuerto", "COM 3");
            puerto("COM 3", pty.nombre());
            const ResultadoImpresion r = imprimir(c.informe);
            EXPECT_TRUE(r.correcta()) << r.error.toStdString();
            const QByteArray esperado = porSerie(c.lineas);
            EXPECT_EQ(pty.leer(esperado.size()), esperado);
        } else {
            CarpetaTemporal carpeta;
            puertoParalelo(carpeta);
            const ResultadoImpresion r = imprimir(c.informe);
            EXPECT_TRUE(r.correcta()) << r.error.toStdString();
            EXPECT_EQ(leerFichero(carpeta.ruta("lp0")), porFichero(c.lineas));
        }
        EXPECT_TRUE(dialogos().textos().isEmpty());
    }
}

TEST_F(InformesCierre, SinCodigosElTituloEsSoloTexto)
{
    CarpetaTemporal carpeta;
    tpv("TicketActivaSubrayado", "");
    tpv("TicketQuitaSubrayado", "");
    puertoParalelo(carpeta);
    ASSERT_TRUE(ImprimirResumenCaja(datosDelDia(), {}, true, false).correcta());
    const QList<QByteArray> lineas = leerFichero(carpeta.ruta("lp0")).split('\n');
    // Guards the index below: fewer lines would otherwise read past the end of the list. Index 7
    // follows the seven lines of the company heading, and its '\r' is what splitting CR LF at '\n'
    // leaves behind.
    ASSERT_GT(lineas.size(), 8);
    EXPECT_EQ(lineas[7], "             Diario de Caja\r");
}

TEST_F(InformesCierre, UnaImpresoraSerieQueFaltaSeDetectaYNoSeEnviaNada)
{
    tpv("TicketPuerto", "COM 3");
    puerto("COM 3", "/dev/no-existe-esta-impresora");
    bool enviado = false;
    // Any attempt to build an output sets the flag. It staying false shows that the missing device
    // was noticed before the stage of sending, not through a failed write.
    brv::FijarFabricaSalidaTicket([&](const ImpresoraTicket&) {
        enviado = true;
        return std::unique_ptr<SalidaBruta>();
    });
    // Two answers are queued before printing, because two messages come up during the call: the
    // port's opening error and then the notice about the ticket printer.
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    const ResultadoImpresion r = ImprimirCierreCaja(datosDelDia(), {}, false, "X");
    EXPECT_FALSE(r.correcta());
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(r.error, AvisoImpresoraTicketDesconectada);
    EXPECT_FALSE(enviado);
    EXPECT_EQ(dialogos().textos(), QStringList({"COM 3. Error de apertura del puerto -1",
                                                "Impresora de tickets no conectada o fuera de línea."}));
}

// A serial port whose fifth write fails; it says when it is closed.
class PuertoQueFalla : public SalidaBruta {
public:
    // `cerrado` is kept by reference, so the caller's variable must outlive the port. The test
    // declares it before the factory and reads it after the print, when the port object may be
    // gone.
    PuertoQueFalla(const QString& dispositivo, bool& cerrado) : cerrado_(cerrado) { puerto_.setCommPort(dispositivo); }
    bool abrir() override { return puerto_.abrir(); }
    bool escribir(const QByteArray& bytes) override
    {
        // Counts calls, not bytes. Calls 1 to 4 carry the start codes, the rule, the company's
        // name and its street; the fifth, the line with the postcode, fails before anything of it
        // reaches the device. A sixth call would go through.
        if (++escrituras_ == 5) {
            error_ = "El puerto dejó de responder.";
            return false;
        }
        return puerto_.escribir(bytes);
    }
    bool cerrar() override
    {
        // Records the result of really closing the device, so the flag becomes true just when the
        // port was released and can be opened again.
        cerrado_ = puerto_.cerrar();
        return cerrado_;
    }
    bool abierta() const override { return puerto_.abierta(); }

private:
    PuertoSerie puerto_;
    bool& cerrado_;
    int escrituras_ = 0;
};

TEST_F(InformesCierre, TrasUnaImpresionFallidaLaSiguienteSaleEnteraPorElMismoPuerto)
{
    Pseudoterminal pty;
    ASSERT_TRUE(pty.valido());
    tpv("TicketPuerto", "COM 3");
    puerto("COM 3", pty.nombre());
    bool cerrado = false;
    brv::FijarFabricaSalidaTicket([&](const ImpresoraTicket& i) {
        return std::make_unique<PuertoQueFalla>(i.dispositivo, cerrado);
    });
    const ResultadoImpresion fallida = ImprimirCierreCaja(datosDelDia(), {}, true, "Z", 57);
    EXPECT_FALSE(fallida.correcta());
    EXPECT_EQ(fallida.error, "El puerto dejó de responder.");
    EXPECT_TRUE(cerrado);
    // The start codes and the first three rows went out before the failure.
    const QByteArray parcial = QByteArray("\x1b@") + reglaDe('*', 40).toLatin1() + "\n\rPELUQUERIA ALBA SL\n\r"
                               + "Calle Mayor 5\n\r";
    // Asks for one byte more than expected, so that anything sent after the failure would show as
    // a difference.
    EXPECT_EQ(pty.leer(parcial.size() + 1), parcial);

    // Takes the failing port away, so the second print opens the same device by the normal route.
    // It must start with its own start codes and come out whole, with no remainder of the first.
    brv::FijarFabricaSalidaTicket({});
    const ResultadoImpresion buena = ImprimirCierreCaja(datosDelDia(), {}, true, "Z", 57);
    EXPECT_TRUE(buena.correcta()) << buena.error.toStdString();
    const QByteArray esperado =
        porSerie(empresa(40)
                 + QStringList{"             \x1b-1Cierre de Caja Z\x1b-0", kCaja, kFecha, " Numero de Cierre :57",
                               reglaDe('-', 40), "Totales:"}
                 + kTotales33 + QStringList{reglaDe('-', 40)} + veces(12, ""));
    EXPECT_EQ(pty.leer(esperado.size()), esperado);
    EXPECT_FALSE(ImpresionTicketEnCurso());
}

TEST_F(InformesCierre, LaPausaDelPuertoNoDetieneLaVentana)
{
    CarpetaTemporal carpeta;
    puertoParalelo(carpeta);
    tpv("RetardoPuertoImpresion", "1");
    // Removes the recorder set in SetUp: with it the pause would take no time and the test would
    // prove nothing.
    brv::FijarEsperaPuertoTicket({});
    bool disparado = false, duranteLaImpresion = false;
    // A zero timer fires once events are processed, and nothing in the test itself does so. If it
    // has fired by the time the print returns, the print handled events, and the second flag tells
    // that the print was still under way at that moment.
    QTimer::singleShot(0, [&] {
        disparado = true;
        duranteLaImpresion = ImpresionTicketEnCurso();
    });
    ASSERT_TRUE(ImprimirResumenCaja(datosDelDia(), {}, true, false).correcta());
    EXPECT_TRUE(disparado);
    EXPECT_TRUE(duranteLaImpresion);
}

// ------------------------------------------------------- the page printers

struct CasoCola {
    const char* nombre;
    const char* cierre58;
    Informe informe;
    QStringList lineas;
};

TEST_F(InformesCierre, EnUnTrabajoCrudoDeLaImpresora)
{
    tpv("ConexionTicket1", "[Windows]. Termica");
    tpv("UsarCodigosControlTicket1", "Si");
    // 26 characters: 8 of label, 9 of number, a blank and 8 of amount. " FS. Efe" fills its 8
    // exactly, so a longer label would push the rest out of line.
    const QStringList filasEstrechas = {" FS. Efe      101    12,50", " FS. Tar      102    30,00",
                                        " FS. Efe      103     7,25", " Recibo         7    20,00"};
    const QString g27 = reglaDe('-', 27), g40 = reglaDe('-', 40);
    // Compared with the port, the title has no underline codes, and the narrow layout also
    // shortens the column heading, the rows and the diary. The feed is 11 blank lines after an X
    // or a Z and 12 after a diary or full summary.
    const CasoCola casos[] = {
        {"x_estrecha", "1", Informe::X,
         empresa(27) + QStringList{"   Cierre de Caja X", kCaja, kFecha, " ", "Documento Numero   Importe", g27}
             + filasEstrechas + QStringList{g27, "Totales:"} + kTotales26 + QStringList{g27} + veces(11, " ")},
        {"x_normal", "", Informe::X,
         empresa(40)
             + QStringList{"             Cierre de Caja X", kCaja, kFecha, " ", "Documento      Numero     Importe", g40,
                           "FS Efectivo.      101       12,50", " FS Tarjeta.      102       30,00",
                           "FS Efectivo.      103        7,25", "Recibo              7       20,00", g40, "Totales:"}
             + kTotales33 + QStringList{g40} + veces(11, " ")},
        {"z_normal", "", Informe::ZResumen,
         empresa(40) + QStringList{"             Cierre de Caja Z", kCaja, kFecha, "Numero de Cierre :57", " ", g40,
                                   "Totales:"}
             + kTotales33 + QStringList{g40} + veces(11, " ")},
        // The closing rule goes out in the same job, after the report.
        {"diario_estrecho", "1", Informe::Diario,
         empresa(27)
             + QStringList{"    Diario de Caja", kCaja, kFecha, " ", "Docum.  Numero      Imp", g27, filasEstrechas[0],
                           filasEstrechas[1], filasEstrechas[2], g27, "Totales:", kTotales26[0], kTotales26[1],
                           "Total Tickets:       49,75", g27}
             + veces(12, " ")},
        {"completo_normal", "", Informe::Completo,
         empresa(40) + QStringList{"            Resumen Completo", kCaja, kFecha, " ", g40, "Totales:", kTotales33[0],
                                   kTotales33[1], "Total Tickets:              49,75"}
             + kTotales33.mid(2) + QStringList{"Total Personas:                 3", g40} + veces(12, " ")},
    };
    for (const CasoCola& c : casos) {
        SCOPED_TRACE(c.nombre);
        tpv("cierre58", c.cierre58);
        QByteArray trabajo;
        // `trabajo` is new in each round and the factory writes into it by address, so every case
        // is compared with its own bytes alone.
        brv::FijarFabricaSalidaTicket([&](const ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&trabajo); });
        EXPECT_TRUE(imprimir(c.informe).correcta());
        EXPECT_EQ(trabajo, porSerie(c.lineas));
    }
    // The recorder noted no wait in any of the cases: the pauses belong to the ports, not to a job
    // handed to a printer.
    EXPECT_TRUE(pausas.empty());
}

TEST_F(InformesCierre, UnValorMasAnchoQueSuColumnaSeCortaSinPerderSuCampo)
{
    tpv("ConexionTicket1", "[Windows]. Termica");
    tpv("UsarCodigosControlTicket1", "Si");
    tpv("cierre58", "1");
    DatosInformeCierre d = datosDelDia();
    // Both values exceed the narrow columns: a number of 10 characters for 9 places, and an amount
    // of 9 for 8. The cash total is widened too, so that its caption of 20 characters and its
    // amount of 8 do not fit in 26.
    d.filas = {{"Ticket de Venta", "Efectivo", "1234567890", "12.345,67"}};
    d.etiCampo[2] = "12 Tickets Efectivo:";
    d.etiNombre[2] = "1.234,56";
    QByteArray trabajo;
    brv::FijarFabricaSalidaTicket([&](const ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&trabajo); });
    ASSERT_TRUE(ImprimirCierreCaja(d, {}, false, "X").correcta());
    // Lines end in LF CR, so each piece after the first begins with the '\r' of the line before,
    // which the expected texts include.
    const QList<QByteArray> lineas = trabajo.split('\n');
    // The number keeps its first 9 characters and the amount its first 8;
    // the caption gives way to the amount in the 26 characters of the line.
    EXPECT_TRUE(lineas.contains(QByteArray("\r FS. Efe123456789 12.345,6")));
    EXPECT_TRUE(lineas.contains(QByteArray("\r12 Tickets Efectiv1.234,56")));
}

TEST_F(InformesCierre, ElConectorWindowsEligeLaUltimaImpresoraQueCoincide)
{
    // The order of this list is part of the test: "Termica 80" comes after "Termica", so choosing
    // the last match and choosing the first give different printers.
    FijarConsultaImpresoras([] { return QStringList{"Termica", "Laser", "Termica 80"}; });
    cambiarImpresora(SuperficieImpresion::EnImpresora("Anterior"));
    struct Caso {
        const char* conexion;
        const char* elegida;
    } casos[] = {
        {"[Windows]. Termica 80", "Termica 80"},
        // "Termica" and "Termica 80" both begin it: the later one wins.
        {"[Windows]. Termica 80 USB", "Termica 80"},
        {"[Windows]. Termica", "Termica"},
        {"[Windows]. Oki", "Termica"},
        {"[Windows]", "Termica"},
        {"Impresora del sistema", "Termica"},
    };
    // The printer is not reset between cases, so each starts with the one left by the case before.
    // The last three expect "Termica", which the third has chosen; moving cases around can change
    // what they should expect.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conexion);
        tpv("ConexionTicket1", c.conexion);
        // Working out the destination has an effect: it also changes the program's printer, which
        // is why the name is read after this call. The route is the drawn one because control
        // codes were not asked for here.
        const DestinoCierre d = DestinoCierre::De();
        EXPECT_EQ(d.impresora.ruta, RutaTicket::Dibujada);
        EXPECT_EQ(ImpresoraPrograma().nombre(), QString::fromUtf8(c.elegida));
    }
}

TEST_F(InformesCierre, DibujadoEnLaImpresoraConLaFuenteDeLaVentana)
{
    CarpetaTemporal carpeta;
    cambiarImpresora(SuperficieImpresion::EnPdf(carpeta.ruta("cierre.pdf")));
    SuperficieImpresion& pdf = ImpresoraPrograma();
    // A font and size unlike those of the report, so that the checks after the print can tell
    // whether the printer got its own settings back. Bold is checked too, because the title turns
    // it on.
    pdf.setFuenteNombre("Arial");
    pdf.setFuenteTamano(14);
    tpv("ConexionTicket1", "Impresora del sistema");
    tpv("cierre58", "1");
    OpcionesImpresionCierre fuente{"Courier New", 9};
    const ResultadoImpresion r = ImprimirResumenCaja(datosDelDia(), fuente, false, false);
    ASSERT_TRUE(r.correcta()) << r.error.toStdString();
    EXPECT_FALSE(pdf.documentoAbierto());
    EXPECT_EQ(pdf.fuenteNombre(), "Arial");
    EXPECT_EQ(pdf.fuenteTamano(), 14);
    EXPECT_FALSE(pdf.fuenteNegrita());

    QProcess p;
    p.start("pdftotext", {"-layout", carpeta.ruta("cierre.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Blank lines are dropped and runs of blanks squeezed, so the comparison covers the words and
    // their order but not the alignment. That is why the postcode line has one blank here and two
    // in the data.
    QStringList leidas;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (!l.trimmed().isEmpty())
            leidas << l.simplified();
    // A drawn diary keeps its normal title, header and rows in the narrow
    // layout; its rules are of 27 characters.
    const QStringList esperadas = {reglaDe('*', 27), "PELUQUERIA ALBA SL", "Calle Mayor 5", "08001 Barcelona",
                                   "Barcelona", "B12345678", reglaDe('*', 27), "Diario de Caja", kCaja, kFecha,
                                   "Documento Numero Importe", reglaDe('-', 27), "Ticket Efec. 101 12,50",
                                   "Ticket Tarj. 102 30,00", "Ticket Efec. 103 7,25", reglaDe('-', 27), "Totales:",
                                   "2 Tickets Efectivo: 19,75", "1 Tickets Tarjeta: 30,00", "Total Tickets: 49,75",
                                   reglaDe('-', 27)};
    EXPECT_EQ(leidas, esperadas);

    QProcess fuentes;
    fuentes.start("pdffonts", {carpeta.ruta("cierre.pdf")});
    ASSERT_TRUE(fuentes.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(fuentes.readAllStandardOutput()).contains("Bold")) << "the title is bold";
}

// The text of a PDF file as pdftotext lays it out, one squeezed line per
// printed line.
static QStringList lineasPdf(const QString& ruta)
{
    QProcess p;
    p.start("pdftotext", {"-layout", ruta, "-"});
    // Not fatal, because this function returns a value and gtest's ASSERT macros need one that
    // returns void. If the tool does not finish, the check fails here and the caller goes on with
    // whatever text was read.
    EXPECT_TRUE(p.waitForFinished(30000));
    QStringList leidas;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (!l.trimmed().isEmpty())
            leidas << l.simplified();
    return leidas;
}

TEST_F(InformesCierre, LaImpresoraArchivoPdfEscribeElZEnLaCarpetaDeDatosSinPisarElAnterior)
{
    tpv("ConexionTicket1", "[Windows]. Archivo PDF");
    // Control codes asked for the ticket printer are not sent to a file: the Z is drawn all the same.
    tpv("UsarCodigosControlTicket1", "Si");
    const ResultadoImpresion r = ImprimirCierreCaja(datosDelDia(), {"Courier New", 9}, false, "Z", 57);
    ASSERT_TRUE(r.correcta()) << r.error.toStdString();
    // The name is made of the letter and number of the closing. The false in the call above keeps
    // the rows, which are looked for below.
    EXPECT_EQ(r.fichero, RutaEnDatos("Impresiones/Cierre Z 57.pdf"));
    const QStringList leidas = lineasPdf(r.fichero);
    // A page printer labels the tickets "FS Efectivo." and " FS Tarjeta.".
    for (const char* linea : {"Cierre de Caja Z", "Numero de Cierre :57", "FS Efectivo. 101 12,50",
                              "FS Tarjeta. 102 30,00", "2 Tickets Efectivo: 19,75", "Total: 139,75"})
        EXPECT_TRUE(leidas.contains(QString::fromUtf8(linea))) << linea << "\n" << leidas.join('\n').toStdString();

    // The same closing printed again is a second file.
    const ResultadoImpresion otra = ImprimirCierreCaja(datosDelDia(), {"Courier New", 9}, false, "Z", 57);
    EXPECT_EQ(otra.fichero, RutaEnDatos("Impresiones/Cierre Z 57 (2).pdf"));
    EXPECT_TRUE(QFile::exists(r.fichero));
    // Both files are removed because the names depend on what the folder holds: a leftover "Cierre
    // Z 57.pdf" would make the next print of that closing take a numbered name.
    QFile::remove(r.fichero);
    QFile::remove(otra.fichero);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// A report meant for the program's printer on a computer without any
// printer is drawn into a PDF file of the data folder, as the PDF printer
// draws it, and the answer says which printer could not print: whether the
// connection names no printer (chosen from an empty list) or none of Windows.
TEST_F(InformesCierre, SinNingunaImpresoraElInformeDeLaImpresoraDelProgramaSaleEnUnPdf)
{
    cambiarImpresora(SuperficieImpresion::EnImpresora()); // the default printer, which is not there
    struct Caso {
        const char* nombre;
        const char* conexion;
    } casos[] = {
        {"ElegidaDeUnaListaVacia", "[Windows]. "},
        {"ImpresoraDelSistema", "Impresora del sistema"},
    };
    const QString ruta = RutaEnDatos("Impresiones/Cierre Z 57.pdf");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        tpv("ConexionTicket1", c.conexion);
        // Without this the second case would find the first one's file and be saved under another
        // name, and the check of the path would fail.
        QFile::remove(ruta);
        const ResultadoImpresion r = ImprimirCierreCaja(datosDelDia(), {"Courier New", 9}, false, "Z", 57);
        ASSERT_TRUE(r.correcta()) << r.error.toStdString();
        EXPECT_EQ(r.fichero, ruta);
        // The print counts as correct and still carries this notice: the report exists, though not
        // on paper. No question is asked, so showing the notice is left to the caller.
        EXPECT_EQ(r.sinImpresora, "No se puede imprimir en la impresora predeterminada: no hay ninguna impresora "
                                  "instalada en este equipo.");
        const QStringList leidas = lineasPdf(ruta);
        for (const char* linea : {"Cierre de Caja Z", "Numero de Cierre :57", "FS Efectivo. 101 12,50", "Total: 139,75"})
            EXPECT_TRUE(leidas.contains(QString::fromUtf8(linea))) << linea << "\n" << leidas.join('\n').toStdString();
        EXPECT_TRUE(dialogos().preguntas().empty());
    }
    QFile::remove(ruta);
}

TEST_F(InformesCierre, SinImpresoraDeTicketsLoDiceEnUnaFraseYNoEnviaNada)
{
    const QString elegir = " Elija al cobrar un ticket una impresora del sistema o «Archivo PDF».";
    // Unlike a connection with no printer name, which ends in a PDF, a named printer that is not
    // installed is an error here, and nothing is opened. The port case needs a mapping to a device
    // path that does not exist.
    struct Caso {
        const char* nombre;
        const char* conexion;
        const char* puerto;
        QString aviso;
    } casos[] = {
        {"NadaConfigurado", "", "", "No hay ninguna impresora de tickets configurada." + elegir},
        {"PuertoSinDispositivo", "", "COM 7", "La impresora de tickets del puerto COM 7 no está conectada a este equipo." + elegir},
        {"ImpresoraQueNoEstaInstalada", "[Windows]. Termica", "",
         "La impresora «Termica» no está instalada en este equipo." + elegir},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        tpv("ConexionTicket1", c.conexion);
        tpv("TicketPuerto", c.puerto);
        puerto("COM 7", "/no-existe/tty-brinvaloto");
        dialogos().responder(Respuesta::Aceptar);
        const ResultadoImpresion r = ImprimirCierreCaja(datosDelDia(), {}, false, "X");
        EXPECT_FALSE(r.abierta);
        EXPECT_EQ(r.error, c.aviso);
        EXPECT_EQ(dialogos().textos(), QStringList{c.aviso});
        // Clears the messages already shown, so that the next case again finds a list with just
        // its own.
        dialogos().reiniciar();
    }
}

TEST_F(InformesCierre, UnaImpresoraQueNoEmpiezaLoDiceYRecuperaSuFuente)
{
    // The folder does not exist, so the document cannot begin. The font was to be changed for the
    // report, and the checks below make sure this early way out also puts Arial 14 back and leaves
    // no document open.
    cambiarImpresora(SuperficieImpresion::EnPdf("/no-existe/esta/carpeta/cierre.pdf"));
    SuperficieImpresion& pdf = ImpresoraPrograma();
    pdf.setFuenteNombre("Arial");
    pdf.setFuenteTamano(14);
    tpv("ConexionTicket1", "Impresora del sistema");
    const ResultadoImpresion r = ImprimirCierreCaja(datosDelDia(), {"Courier New", 9}, false, "X");
    EXPECT_FALSE(r.correcta());
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(pdf.documentoAbierto());
    EXPECT_EQ(pdf.fuenteNombre(), "Arial");
    EXPECT_EQ(pdf.fuenteTamano(), 14);
}

TEST_F(InformesCierre, ConLaConexionVaciaVaAlPuertoAunqueElModeloSeaDeWindows)
{
    // A model that names a Windows printer is set on purpose, and the connection is left unset.
    // The port has to win, and the setting "Impresora" has to come out as LPT1. Nothing is
    // printed: just the destination is worked out.
    tpv("TicketModelo", "[Windows]. Laser");
    tpv("TicketPuerto", "COM 3");
    EXPECT_EQ(DestinoCierre::De().impresora.ruta, RutaTicket::Serie);
    tpv("TicketPuerto", "Impresora");
    const DestinoCierre d = DestinoCierre::De();
    EXPECT_EQ(d.impresora.ruta, RutaTicket::Dispositivo);
    EXPECT_EQ(d.impresora.puerto, "LPT1");
}

// -------------------------------------------------- from the closing model

class DatosDelCierre : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // The schema steps come before any insert. If one fails, the fatal check ends SetUp and
        // gtest does not run the test body.
        ASSERT_TRUE(comprueba_campos4());
        ASSERT_TRUE(CamposNumeroTBAI());
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(20, 0)));
        aj.MonedaPrincipal = 2;
        aj.NumDecimalesEuros = 2;
        aj.TiposIVA = {0, 21, 10, 4, 5};
        empresa->insertar("Cajas", {{"Codigo", 1}, {"Nombre", "Mostrador"}});
        // 2 × 6,05 at 21 % in cash = 12,10; 23,10 at 10 % by card.
        ticket(1, "Efectivo", 2, 6.05, 21);
        ticket(2, "Tarjeta", 1, 23.10, 10);
        // A paid receipt of the same till and day, with -1 where a closed one has its closing's
        // number. The tests expect it among the pending records, and its 15,00 in the drawer
        // total.
        empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 4}, {"Vencimiento", QDateTime(QDate(2024, 3, 15), QTime())},
                                                  {"Importe", 15.0}, {"Moneda", 2}, {"Caja", 1}, {"Estado", "Pagado"},
                                                  {"Historico", -1}});
    }
    void TearDown() override
    {
        BorrarConfiguracion("OpcionesTPV");
        // The factory set by enTrabajoCrudo holds a pointer to this fixture and its buffer, so it
        // has to go before they are destroyed. The settings are wiped for a like reason:
        // "cierre58" or raw printing must not reach another test.
        brv::FijarFabricaSalidaTicket({});
        FijarReloj(QDateTime());
        ConEmpresa::TearDown();
    }
    // Writes a ticket with one line, one person and nothing put off. The price includes VAT: 2 ×
    // 6,05 at 21 % counts as 12,10. A test that needs another state changes the record afterwards.
    void ticket(int numero, const char* forma, double cantidad, double precio, double iva)
    {
        empresa->insertar("Cabecera Tickets de Venta",
                          {{"Numero", numero}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}, {"Caja", 1},
                           {"Moneda", 2}, {"Forma de Pago", forma}, {"Facturado", 0}, {"Aplazado", 0}, {"Cuenta", 0},
                           {"Personas", 1}});
        empresa->insertar("Lineas Tickets de Venta", {{"Numero", numero}, {"Linea", 1}, {"Articulo", "A"},
                                                      {"Cantidad", cantidad}, {"Precio", precio}, {"IVA", iva}});
    }
    // The list of the till's pending records, as the closing window shows it.
    void mostrarCierre()
    {
        // No closing is chosen, just the till and the day, so the calculation takes what is still
        // pending and not the tickets of an earlier closing.
        EntradaCierreCaja e;
        e.CajaActual = 1;
        e.dia = QDate(2024, 3, 15);
        modelo.mostrar(calcula_cierre_caja(empresa->bd(), e, aj), aj, false);
    }
    DatosInformeCierre datos()
    {
        // The model must be filled first, because the report's data are read from it. Tests that
        // print straight from the model call mostrarCierre themselves, after their last change to
        // the records.
        mostrarCierre();
        return DatosDeCierre(empresa->bd(), modelo, "1 - Mostrador");
    }
    // A raw job on the program's printer, kept in `trabajo`.
    void enTrabajoCrudo()
    {
        // The system printer together with control codes gives the raw route, whose rows carry the
        // "FS" labels. The factory then puts the bytes in `trabajo`; a test that prints more than
        // once has to empty it in between.
        GuardarConfiguracion("OpcionesTPV", "ConexionTicket1", "Impresora del sistema");
        GuardarConfiguracion("OpcionesTPV", "UsarCodigosControlTicket1", "Si");
        brv::FijarFabricaSalidaTicket([this](const ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&trabajo); });
    }
    AjustesImportes aj;
    ModeloCierreCaja modelo;
    QByteArray trabajo;
};

TEST_F(DatosDelCierre, LasFilasYLasCifrasSonLasDelCierre)
{
    empresa->datosEmpresa({{"Razon Social", "Peluquería Alba S.L."}, {"Codigo Postal", 8001}, {"Poblacion", "Barcelona"},
                           {"Provincia", "Barcelona"}});
    const DatosInformeCierre d = datos();
    // The postcode is stored as the number 8001 and printed with five digits, so its leading zero
    // has to be put back.
    EXPECT_EQ(d.empresa, QStringList({"Peluquería Alba S.L.", "Calle Mayor 1", "08001  Barcelona", "Barcelona",
                                      "B12345678"}));
    EXPECT_EQ(d.etiNombre[0], "1 - Mostrador");
    EXPECT_EQ(d.etiNombre[1], "15-03-2024");
    ASSERT_EQ(d.filas.size(), 3u);
    // Joins the four fields with a bar, so that an empty one stays visible: the receipt without a
    // payment method reads "Recibo de Cliente||4|15,00".
    const auto fila = [](const FilaInformeCierre& f) {
        return QStringList{f.documento, f.formaPago, f.numero, f.importe}.join('|');
    };
    EXPECT_EQ(fila(d.filas[0]), "Ticket de Venta|Efectivo|1|12,10");
    EXPECT_EQ(fila(d.filas[1]), "Ticket de Venta|Tarjeta|2|23,10");
    EXPECT_EQ(fila(d.filas[2]), "Recibo de Cliente||4|15,00");
    EXPECT_EQ(d.etiCampo[2], "1 Tickets Efectivo:");
    EXPECT_EQ(d.etiNombre[2], "12,10");
    EXPECT_EQ(d.etiCampo[3], "1 Tickets Tarjeta:");
    EXPECT_EQ(d.etiNombre[3], "23,10");
    EXPECT_EQ(d.etiCampo[4], "1 Recibos Clientes:");
    EXPECT_EQ(d.etiNombre[4], "15,00");
    EXPECT_EQ(d.etiCampo[11], "Total:");
    // 12,10 in cash + 15,00 of the receipt, no starting cash.
    EXPECT_EQ(d.etiNombre[11], "27,10");
    // One person for each of the two tickets; the receipt adds none.
    EXPECT_EQ(d.etiNombre[12], "2");
    // 12,10 + 23,10.
    EXPECT_EQ(d.totalTickets, "35,20");
}

TEST_F(DatosDelCierre, SinDatosDeEmpresaLaCabeceraVaSinEllos)
{
    // This test adds no company record, and the heading is then an empty list, not a set of blank
    // lines.
    EXPECT_TRUE(datos().empresa.isEmpty());
}

TEST_F(DatosDelCierre, ElDiarioDelModeloLlevaCadaTicketYSuSuma)
{
    empresa->datosEmpresa();
    mostrarCierre();
    enTrabajoCrudo();
    const ResultadoImpresion r = ImprimirResumenCaja(empresa->bd(), modelo, "1 - Mostrador", {}, false, false);
    EXPECT_TRUE(r.correcta()) << r.error.toStdString();
    // Splitting at the whole line end, LF CR, gives lines without stray characters, except the
    // first, which still has the start codes in front, and the last, which holds the end codes.
    const QStringList lineas = QString::fromLatin1(trabajo).split("\n\r");
    EXPECT_TRUE(lineas.contains("FS Efectivo.        1       12,10"));
    EXPECT_TRUE(lineas.contains(" FS Tarjeta.        2       23,10"));
    // 12,10 + 23,10.
    EXPECT_TRUE(lineas.contains("Total Tickets:              35,20"));
}

// A parked ticket (3, 25,00, "Efectivo" and 25,00 given on screen) is
// printed with the list's mark in place of its method and no money, and
// the totals stay those of the paid tickets: 1 cash ticket of 12,10 and the
// drawer 12,10 + 15,00 = 27,10. In a raw job the normal rows are 33
// characters and the narrow ones 26, the mark taking the number's blanks.
TEST_F(DatosDelCierre, UnTicketAplazadoSaleConLaMarcaDeLaListaYSinDinero)
{
    ticket(3, "Efectivo", 1, 25.00, 21);
    // The helper writes tickets that are not put off, so the state is changed here. It has to
    // happen before mostrarCierre, which reads the records into the model once for all the cases.
    empresa->bd().Execute("UPDATE [Cabecera Tickets de Venta] SET [Aplazado]=-1, [Entrega]=25 WHERE [Numero]=3");
    empresa->datosEmpresa();
    mostrarCierre();
    enTrabajoCrudo();
    struct Caso {
        const char* nombre;
        const char* cierre58;
        bool diario;
        QStringList lineas;
    } casos[] = {
        {"X", "", false,
         {"FS Efectivo.        1       12,10", "APLAZADO.           3        0,00", "1 Tickets Efectivo:         12,10",
          "Total:                      27,10"}},
        {"X estrecho", "1", false,
         {" FS. Efe        1    12,10", "APLAZADO.       3     0,00", "1 Tickets Efectivo:  12,10",
          "Total:               27,10"}},
        {"Diario", "", true, {"FS Efectivo.        1       12,10", "APLAZADO.           3        0,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        GuardarConfiguracion("OpcionesTPV", "cierre58", c.cierre58);
        // The buffer belongs to the fixture and serves all the cases; without this, lines of an
        // earlier print could satisfy the checks of a later one.
        trabajo.clear();
        const ResultadoImpresion r = c.diario ? ImprimirResumenCaja(empresa->bd(), modelo, "1 - Mostrador", {}, false, false)
                                              : ImprimirCierreCaja(empresa->bd(), modelo, "1 - Mostrador", {}, false, "X");
        ASSERT_TRUE(r.correcta()) << r.error.toStdString();
        const QStringList lineas = QString::fromLatin1(trabajo).split("\n\r");
        for (const QString& l : c.lineas)
            EXPECT_TRUE(lineas.contains(l)) << l.toStdString() << "\n" << lineas.join('\n').toStdString();
    }
}

TEST_F(DatosDelCierre, UnCierreQueNoSePuedeLeerNoSeImprimeYLoDice)
{
    // The model is filled while the tables are whole, so the failure comes from reading the
    // company's data at print time and not from the calculation. With the raw route in place, an
    // empty `trabajo` shows that no byte was sent before the error.
    mostrarCierre();
    empresa->bd().Execute("DROP TABLE [Datos Empresa]");
    enTrabajoCrudo();
    const ResultadoImpresion r = ImprimirCierreCaja(empresa->bd(), modelo, "1 - Mostrador", {}, true, "Z", 8);
    EXPECT_FALSE(r.correcta());
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(trabajo.isEmpty());
}

} // namespace
