// The devices of the counter: the pole display and the cash drawer through a
// pseudo-terminal and a device file, and the sample ticket on each route.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/Pseudoterminal.h"
#include "cash/devices/Cajon.h"
#include "cash/devices/TicketPrueba.h"
#include "cash/devices/Visor.h"
#include "core/Reloj.h"
#include "platform/print/Impresoras.h"
#include "platform/settings/Configuracion.h"
#include "printing/CanalTicket.h"
#include "printing/ControlImpresora.h"

#include "core/frmAcerca.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QLocale>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// Appends the codes one by one, so zeros inside a sequence are kept, where a plain C string would
// end at the first. Codes above 127, such as 240, become the single byte with that value.
QByteArray bytes(std::initializer_list<int> codigos)
{
    QByteArray b;
    for (int c : codigos)
        b += char(c);
    return b;
}

// Looks at the three serial ports held by the single frmAcerca instance. Tests call it after an
// operation to check that it left none of them open, on success or on failure.
bool puertosAbiertos()
{
    const frmAcerca& a = frmAcerca::instancia();
    return a.comVisor.PortOpen() || a.comTicket.PortOpen() || a.comImpresora.PortOpen();
}

// Writes one key of the OpcionesTPV section. SetUp clears that section, so a value set here does
// not reach the next test of the fixture.
void tpv(const char* clave, const QString& valor)
{
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QLatin1String(clave), valor);
}

// A raw output that keeps what it was given (a printer queue in the tests).
class SalidaCaptura : public SalidaBruta {
public:
    // Keeps a reference to destino, so the caller's array must outlive this object. The tests
    // declare the array outside the factory lambda and read it after the output has been handed
    // over.
    explicit SalidaCaptura(QByteArray& destino, bool abre = true) : destino_(destino), abre_(abre) {}
    bool abrir() override
    {
        abierta_ = abre_;
        if (!abre_)
            error_ = QStringLiteral("cola desconocida");
        return abre_;
    }
    // Stores the bytes even when the output is not open and reports that case through the result.
    // A write before abrir or after cerrar would therefore still show up in the captured stream.
    bool escribir(const QByteArray& b) override
    {
        destino_ += b;
        return abierta_;
    }
    bool cerrar() override
    {
        abierta_ = false;
        return true;
    }
    bool abierta() const override { return abierta_; }

private:
    QByteArray& destino_;
    bool abre_;
    bool abierta_ = false;
};

// Common ground for the counter tests: empty settings, one installed printer called "Tickets", a
// fixed clock, and port waits that are noted in pausas_ instead of slept.
class Mostrador : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        // Both sections are emptied before the test writes its own values, so what a test does not
        // set is read as missing rather than left over from an earlier one.
        BorrarConfiguracion(QStringLiteral("OpcionesTPV"));
        BorrarConfiguracion(QStringLiteral("Puertos"));
        FijarConsultaImpresoras([] { return QStringList{QStringLiteral("Tickets")}; });
        // The hook captures this fixture, so TearDown has to take it out before the object goes
        // away.
        FijarEsperaPuertoTicket([this](int ms) { pausas_.push_back(ms); });
        // The sample ticket prints date and time; with the clock held here its rows can be
        // compared byte for byte.
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)));
    }
    void TearDown() override
    {
        // Drops the factory a test may have installed. Such a factory refers to local variables of
        // the test body, which no longer exist by now, so nothing may print before this reset.
        FijarFabricaSalidaTicket({});
        FijarEsperaPuertoTicket({});
        FijarConsultaImpresoras({});
        FijarReloj(QDateTime());
        ConDialogos::TearDown();
    }
    // Maps a port name to a path in the Puertos section. This is how "COM 2" leads to a
    // pseudo-terminal and "LPT2" to an ordinary file that can be read back.
    void puerto(const QString& nombre, const QString& ruta)
    {
        GuardarConfiguracion(QStringLiteral("Puertos"), nombre, ruta);
    }
    // A file that cannot be opened gives a marker text instead of an empty array, so a missing
    // file is not mistaken for one written with no bytes.
    static QByteArray leerFichero(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fichero>");
    }
    std::vector<int> pausas_;
};

// ---------------------------------------------------------------- display

TEST_F(Mostrador, VisorIniciaConJuegoDeCaracteresYBorrado)
{
    pruebas::Pseudoterminal pty;
    ASSERT_TRUE(pty.valido());
    ASSERT_TRUE(AplicarModeloVisor(QStringLiteral("Visor BPM 2 líneas")));
    puerto(QStringLiteral("COM 2"), pty.nombre());

    // PuertoVisor is not set by this test, and the display is still expected on COM 2, the number
    // that NumeroPuertoVisor also gives for an empty setting.
    IniciarVisor();
    // 4,1 + 73,55 + 23, then the clear frame 4,1 + 67,49,88 + 23.
    EXPECT_EQ(pty.leer(11), bytes({4, 1, 73, 55, 23, 4, 1, 67, 49, 88, 23}));
    EXPECT_FALSE(puertosAbiertos());
}

// The text is sent after a five-byte positioning frame and fitted to the model's width, 20
// characters for the two-line model and 16 for the one-line model. "TOTAL" gets 15 blanks in the
// first case, and "Champu reparador 250ml" loses its "ml".
TEST_F(Mostrador, VisorMuestraLineasAjustadasAlAncho)
{
    struct Caso {
        const char* nombre;
        const char* modelo;
        QString texto;
        int linea;
        QByteArray esperado;
    };
    const QByteArray pos1 = bytes({4, 1, 80, 49, 23});
    const QByteArray pos2 = bytes({4, 1, 80, 69, 23});
    const Caso casos[] = {
        {"corto_se_rellena", "Visor BPM 2 líneas", QStringLiteral("TOTAL"), 1, pos1 + "TOTAL               "},
        {"largo_se_corta", "Visor BPM 2 líneas", QStringLiteral("Champu reparador 250ml"), 2,
         pos2 + "Champu reparador 250"},
        {"linea_0_va_a_la_segunda", "Visor BPM 2 líneas", QStringLiteral("x"), 0, pos2 + "x                   "},
        {"linea_3_va_a_la_segunda", "Visor BPM 2 líneas", QStringLiteral("x"), 3, pos2 + "x                   "},
        {"una_linea_reemplaza_la_primera", "Visor BPM 1 línea", QStringLiteral("12,50"), 2,
         pos1 + "12,50           "},
        {"euro_en_el_juego_ansi", "Visor BPM 1 línea", QString::fromUtf8("9,95 €"), 1,
         pos1 + QByteArray("9,95 \x80          ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new terminal for each case keeps unread bytes of one case out of the next. Its name
        // changes too, so the port is mapped again below.
        pruebas::Pseudoterminal pty;
        ASSERT_TRUE(pty.valido());
        ASSERT_TRUE(AplicarModeloVisor(QString::fromUtf8(c.modelo)));
        puerto(QStringLiteral("COM 2"), pty.nombre());
        IniciarVisor();
        // Takes the 5 + 6 bytes of the start and clear frames out of the way, so the next read
        // begins at the positioning frame.
        pty.leer(11);
        MostrarEnVisor(c.texto, c.linea);
        EXPECT_EQ(pty.leer(c.esperado.size()), c.esperado);
    }
}

TEST_F(Mostrador, VisorSinAnchoEscribeSoloElPosicionamiento)
{
    pruebas::Pseudoterminal pty;
    ASSERT_TRUE(pty.valido());
    ASSERT_TRUE(AplicarModeloVisor(QStringLiteral("Personalizado")));
    // Blanked after the model is applied, so that the model cannot put a width back. With no width
    // the text is cut to nothing.
    tpv("VisorCaracteresLinea", QString());
    puerto(QStringLiteral("COM 2"), pty.nombre());
    IniciarVisor();
    pty.leer(11);
    MostrarEnVisor(QStringLiteral("Gracias"), 1);
    // Asks for ten bytes though five are expected, so that text sent after the frame would be
    // seen.
    EXPECT_EQ(pty.leer(10), bytes({4, 1, 80, 49, 23}));
}

// The test texts follow the clear frame with no positioning between them: two full lines of 20
// characters run together, or the first text cut to 16 on the one-line model.
TEST_F(Mostrador, PruebaDelVisorEscribeLosTextosTrasElBorrado)
{
    struct Caso {
        const char* modelo;
        QByteArray textos;
    };
    const Caso casos[] = {
        {"Visor BPM 2 líneas", "Texto Prueba Linea 1Texto Prueba Linea 2"},
        {"Visor BPM 1 línea", "Texto Prueba Lin"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        pruebas::Pseudoterminal pty;
        ASSERT_TRUE(pty.valido());
        ASSERT_TRUE(AplicarModeloVisor(QString::fromUtf8(c.modelo)));
        // Set after the model, to a port other than the usual COM 2, which shows that the test
        // routine follows the PuertoVisor setting.
        tpv("PuertoVisor", QStringLiteral("COM 7"));
        puerto(QStringLiteral("COM 7"), pty.nombre());
        ProbarVisor();
        // The five extra bytes are the length of a positioning frame, so a stray one after the
        // texts would make the comparison fail.
        EXPECT_EQ(pty.leer(11 + c.textos.size() + 5), bytes({4, 1, 73, 55, 23, 4, 1, 67, 49, 88, 23}) + c.textos);
    }
}

// A display that cannot be opened throws ErrorVisor to its caller and shows no message itself,
// unlike the drawer, which turns its failures into a dialog.
TEST_F(Mostrador, VisorPuertoQueNoAbreLlegaAlLlamanteConElPuertoCerrado)
{
    ASSERT_TRUE(AplicarModeloVisor(QStringLiteral("Personalizado")));
    pruebas::CarpetaTemporal carpeta;
    puerto(QStringLiteral("COM 2"), carpeta.ruta(QStringLiteral("no/existe")));
    EXPECT_THROW(IniciarVisor(), ErrorVisor);
    EXPECT_FALSE(puertosAbiertos());
}

TEST(PuertosDelVisor, NumeroDelPuerto)
{
    struct Caso { const char* ajuste; int numero; };
    // A port number is taken from "COM ", one blank and a single digit from 1 to 9. The other
    // forms fall back to 2: an empty setting, no blank, two digits, zero or another kind of port.
    const Caso casos[] = {{"COM 1", 1}, {"COM 9", 9}, {"", 2}, {"COM9", 2}, {"COM 10", 2}, {"LPT1", 2}, {"COM 0", 2}};
    for (const Caso& c : casos)
        EXPECT_EQ(NumeroPuertoVisor(QString::fromUtf8(c.ajuste)), c.numero) << c.ajuste;
    // A negative width is an error, whereas a missing width just gives an empty text.
    EXPECT_THROW(AjustarTextoVisor(QStringLiteral("x"), -1), ErrorVisor);
}

// ----------------------------------------------------------------- drawer

TEST_F(Mostrador, CajonPorPuertoSerie)
{
    struct Caso { const char* modelo; QByteArray esperado; };
    // The second sequence holds a zero in the middle and a byte above 127, so it also checks that
    // the command is not cut short or re-encoded on its way to the port.
    const Caso casos[] = {
        {"Serie Epson", bytes({27, 112, 48})},
        {"Serie PosElite", bytes({27, 112, 0, 60, 240})},
        {"Serie IGT", bytes({127})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        pruebas::Pseudoterminal pty;
        ASSERT_TRUE(pty.valido());
        ASSERT_TRUE(AplicarModeloCajon(QLatin1String(c.modelo)));
        puerto(QStringLiteral("COM 1"), pty.nombre());
        AbrirCajon();
        // Two bytes more than expected are requested because the device file route ends its
        // command with 13 10; on a serial port that ending must not appear.
        EXPECT_EQ(pty.leer(c.esperado.size() + 2), c.esperado);
        EXPECT_TRUE(dialogos().textos().isEmpty());
    }
}

TEST_F(Mostrador, CajonPorFicheroDeDispositivo)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ruta = carpeta.ruta(QStringLiteral("lpt.prn"));
    ASSERT_TRUE(AplicarModeloCajon(QStringLiteral("Impresora Samsung")));
    // Replaces the port after the model is applied. A full path needs no entry in Puertos and is
    // written to directly.
    tpv("PuertoCajon", ruta);
    AbrirCajon();
    EXPECT_EQ(leerFichero(ruta), bytes({27, 112, 0, 10, 100, 13, 10}));

    // An empty command still ends its line; a port name without the blank
    // is a device name, not a serial port.
    tpv("Texto", QString());
    puerto(QStringLiteral("COM1"), carpeta.ruta(QStringLiteral("com1.prn")));
    tpv("PuertoCajon", QStringLiteral("COM1"));
    AbrirCajon();
    EXPECT_EQ(leerFichero(carpeta.ruta(QStringLiteral("com1.prn"))), bytes({13, 10}));
}

TEST_F(Mostrador, CajonSinImpresorasNoEnviaNada)
{
    pruebas::CarpetaTemporal carpeta;
    // Overrides the one-printer list from SetUp. The lack of printers stops the drawer even though
    // its port is a device file, so the file must not even be created.
    FijarConsultaImpresoras([] { return QStringList(); });
    tpv("PuertoCajon", carpeta.ruta(QStringLiteral("lpt.prn")));
    tpv("Texto", QStringLiteral("27,112,48"));
    // The answer is queued beforehand because the dialog is raised and answered inside AbrirCajon.
    dialogos().responder(Respuesta::Aceptar);
    AbrirCajon();
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("No existe ninguna impresora instalada en este equipo.")});
    EXPECT_FALSE(QFile::exists(carpeta.ruta(QStringLiteral("lpt.prn"))));
}

// Three different failures, a serial port, a device and a program entry without a name, end in the
// same message and leave no port open. Nothing is thrown to the caller.
TEST_F(Mostrador, CajonQueFallaMuestraSuMensajeYCierraElPuerto)
{
    struct Caso { const char* nombre; const char* conexion; const char* puerto; };
    pruebas::CarpetaTemporal carpeta;
    const Caso casos[] = {
        {"serie_inexistente", "", "COM 3"},
        {"dispositivo_inexistente", "", "/ruta/que/no/existe/lpt"},
        {"programa_sin_nombre", "[Programa]", ""},
    };
    puerto(QStringLiteral("COM 3"), carpeta.ruta(QStringLiteral("no/hay/tty")));
    tpv("Texto", QStringLiteral("27,112,48"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Connection and port are both written in each round, blank ones included, so the choice
        // of route does not depend on the previous case.
        tpv("ConexionCajon", QLatin1String(c.conexion));
        tpv("PuertoCajon", QLatin1String(c.puerto));
        dialogos().responder(Respuesta::Aceptar);
        AbrirCajon();
        EXPECT_EQ(dialogos().textos(), QStringList{MensajeErrorCajon});
        EXPECT_FALSE(puertosAbiertos());
        // Clears the noted messages; otherwise the next round would find two texts where it
        // expects one.
        dialogos().reiniciar();
    }
}

TEST_F(Mostrador, CajonPorImpresora)
{
    QByteArray cola;
    QString impresoraUsada;
    // Stands in for the printer queue and notes which printer was asked for. The captured
    // variables are locals, valid until the test returns.
    FijarFabricaSalidaTicket([&](const ImpresoraTicket& i) {
        impresoraUsada = i.impresora;
        return std::make_unique<SalidaCaptura>(cola);
    });
    tpv("ConexionCajon", QStringLiteral("[Windows]. Tickets en USB001"));
    tpv("UsarCodigosControlCajon", QStringLiteral("Si"));
    tpv("Texto", QStringLiteral("27,112,48"));
    AbrirCajon();
    // The codes reach the queue as they are, without the 13 10 that the device file route adds.
    EXPECT_EQ(cola, bytes({27, 112, 48}));
    // The entry names the installed printer "Tickets" and where it prints.
    EXPECT_EQ(impresoraUsada, QStringLiteral("Tickets"));
}

TEST_F(Mostrador, CajonPorProgramaExterno)
{
    // A program installed beside this one runs, a blank in its name and all:
    // no shell splits it.
    pruebas::CarpetaTemporal carpeta;
    const QString marca = carpeta.ruta(QStringLiteral("abierto"));
    // The script has to lie in the application's own folder to be accepted. The process number in
    // its name keeps two simultaneous runs from sharing it.
    const QString guion = QDir(QCoreApplication::applicationDirPath())
                              .filePath(QStringLiteral("abrir cajon %1.sh").arg(QCoreApplication::applicationPid()));
    {
        // The inner block closes the file before it is run; Linux refuses to execute a file that
        // is still open for writing.
        QFile f(guion);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marca).toUtf8());
    }
    QFile::setPermissions(guion, QFile::permissions(guion) | QFileDevice::ExeOwner);
    tpv("ConexionCajon", QStringLiteral("[Programa]. ") + guion);
    AbrirCajon();
    // The program runs on its own, so its mark may appear after AbrirCajon has returned. The loop
    // waits up to 100 x 20 ms, two seconds, and stops as soon as the mark is there.
    for (int i = 0; i < 100 && !QFile::exists(marca); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(marca));
    EXPECT_TRUE(dialogos().textos().isEmpty());
    // The script is outside the temporary folder, so it has to be removed by hand.
    QFile::remove(guion);

    // Any other program the settings name is refused and said, never run.
    const QString ajeno = carpeta.ruta(QStringLiteral("ajeno.sh"));
    const QString marcaAjena = carpeta.ruta(QStringLiteral("ajeno"));
    {
        QFile f(ajeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marcaAjena).toUtf8());
    }
    QFile::setPermissions(ajeno, QFile::permissions(ajeno) | QFileDevice::ExeOwner);
    // Three ways to name a program from elsewhere: a full path, a bare command name, and a path
    // that begins in the application's folder but climbs out of it with "..".
    for (const QString& conexion : {QStringLiteral("[Programa]. ") + ajeno, QStringLiteral("[Programa]sh"),
                                    QStringLiteral("[Programa]. ") + QCoreApplication::applicationDirPath()
                                        + QStringLiteral("/../../../../bin/sh")}) {
        SCOPED_TRACE(conexion.toStdString());
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        tpv("ConexionCajon", conexion);
        AbrirCajon();
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos().front().startsWith(QStringLiteral("El cajón no se abre con «")));
    }
    // Leaves a wrongly started script time to create its mark; checking at once could pass before
    // it had run.
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(marcaAjena));
}

// ----------------------------------------------------------- test ticket

class TicketDePrueba : public Mostrador {
protected:
    void SetUp() override
    {
        // Must come first: it empties OpcionesTPV and would wipe the values written below.
        Mostrador::SetUp();
        // One-byte code groups, so the stream shows where each goes.
        const char* claves[] = {"TicketActivaGrande", "TicketQuitaGrande", "TicketActivaSubrayado",
                                "TicketQuitaSubrayado", "TicketActivaColor", "TicketQuitaColor",
                                "TicketCortePapel", "TicketInicioDatos", "TicketFinDatos"};
        // The value follows the position in the list: TicketActivaGrande is 1, TicketCortePapel 7,
        // TicketInicioDatos 8 and TicketFinDatos 9. Reordering the names would break the bytes in
        // esperado.
        for (int i = 0; i < 9; ++i)
            tpv(claves[i], QString::number(i + 1));
        // Four columns make the rules of the ticket "****" and "----". The delay of 5 is the value
        // each noted pause must have.
        tpv("TicketNumeroColumnas", QStringLiteral("4"));
        tpv("RetardoPuertoImpresion", QStringLiteral("5"));
    }
    // The ticket's stream as the tables of the sample ticket give it: fin is
    // the line end, cod the end of a code group (nothing or 13 10).
    static QByteArray esperado(const QByteArray& fin, const QByteArray& cod, bool marco)
    {
        // The hour is written in the system's long format, so the expected text is built from the
        // same locale instead of being fixed here.
        const QByteArray hora = ("Hora: " + QLocale::system().toString(QTime(10, 30, 5), QLocale::LongFormat)).toLatin1();
        QByteArray b;
        // marco tells whether the route wraps the ticket in the start and end codes 8 and 9. The
        // serial and raw queue routes do, the device file does not.
        if (marco)
            b += "\x08";
        b += "****" + fin;
        b += "\x01" + cod + "Velnor" + fin + "\x02" + cod;
        b += "Fecha: 15-03-2024" + fin + hora + fin + "----" + fin;
        b += "Ct.   Descripcion          Prec.  Impor." + fin + "----" + fin;
        b += "  1  Referencia 1          6,01    6,01" + fin;
        b += "  1  Referencia 2          2,50    2,50" + fin;
        b += "  2  Referencia 3          3,25    6,50" + fin;
        b += "  2  Referencia 4          4,15    8,30" + fin;
        b += fin;
        // The total is the sum of the amounts above: 6,01 + 2,50 + 6,50 + 8,30 = 23,31.
        b += "\x01" + cod + "       Total: 23,31" + fin + "\x02" + cod;
        b += fin;
        b += "\x03" + cod + "** IVA INCLUIDO **" + fin + "** GRACIAS POR SU COMPRA **" + fin + "\x04" + cod;
        b += "\x05" + cod + "** TICKET DE PRUEBA **" + fin + "\x06" + cod;
        b += " " + fin + " " + fin;
        b += "\x07" + cod;
        for (int i = 0; i < 15; ++i)
            b += " " + fin;
        if (marco)
            b += "\x09";
        return b;
    }
};

TEST_F(TicketDePrueba, PorPuertoSerie)
{
    pruebas::Pseudoterminal pty;
    ASSERT_TRUE(pty.valido());
    tpv("TicketPuerto", QStringLiteral("COM 4"));
    puerto(QStringLiteral("COM 4"), pty.nombre());
    ImprimirTicketPrueba();
    const QByteArray e = esperado("\n\r", "", true);
    EXPECT_EQ(pty.leer(e.size() + 10), e);
    // A pause after the seventeen rows and the fifteen feeds, none after the
    // two blank rows before the cut.
    EXPECT_EQ(pausas_, std::vector<int>(32, 5));
    EXPECT_TRUE(dialogos().textos().isEmpty());
    EXPECT_FALSE(puertosAbiertos());
}

TEST_F(TicketDePrueba, PorFicheroDeDispositivo)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ruta = carpeta.ruta(QStringLiteral("lpt2.prn"));
    tpv("TicketPuerto", QStringLiteral("LPT2"));
    puerto(QStringLiteral("LPT2"), ruta);
    ImprimirTicketPrueba();
    EXPECT_EQ(leerFichero(ruta), esperado("\r\n", "\r\n", false));
    // Here the two blank rows before the cut are followed by a pause as well: 17 + 2 + 15 = 34,
    // against 32 on the serial port.
    EXPECT_EQ(pausas_, std::vector<int>(34, 5));
}

TEST_F(TicketDePrueba, PorColaDeImpresoraEnCrudo)
{
    QByteArray cola;
    FijarFabricaSalidaTicket([&](const ImpresoraTicket&) { return std::make_unique<SalidaCaptura>(cola); });
    tpv("ConexionTicket1", QStringLiteral("[Windows]. Tickets en USB001"));
    tpv("UsarCodigosControlTicket1", QStringLiteral("Si"));
    ImprimirTicketPrueba();
    EXPECT_EQ(cola, esperado("\n\r", "", true));
}

TEST_F(TicketDePrueba, PorElControladorSinCodigos)
{
    // UsarCodigosControlTicket1 stays unset, and that alone turns the same printer entry from the
    // raw queue into the drawn route.
    tpv("ConexionTicket1", QStringLiteral("[Windows]. Tickets en USB001"));
    const ImpresoraTicket impresora = ImpresoraTicket::De(false);
    ASSERT_EQ(impresora.ruta, RutaTicket::Dibujada);
    const TrabajoTicket t = TrabajoTicketPrueba(impresora);
    QStringList filas;
    for (const TrabajoTicket::Pieza& p : t.piezas()) {
        ASSERT_TRUE(p.esLinea) << "no code groups through the driver";
        const LineaTicket& l = p.linea;
        // Flattens font, size and style into one text per row, so a wrong style shows up in the
        // same comparison as a wrong text.
        QString marca = l.fuente + QLatin1Char(' ') + QString::number(l.tamano);
        if (l.negrita)
            marca += QStringLiteral(" negrita");
        if (l.subrayado)
            marca += QStringLiteral(" subrayado");
        filas << marca + QStringLiteral(" |") + l.texto;
    }
    // Eighteen rows up to the test text and fifteen blank ones make 33. This differs from the
    // stream: a blank row stands before the test text, and the two before the cut are gone.
    ASSERT_EQ(filas.size(), 33);
    EXPECT_EQ(filas[0], QStringLiteral("Courier New 10 |****"));
    EXPECT_EQ(filas[1], QStringLiteral("Courier New 20 negrita |Velnor"));
    EXPECT_EQ(filas[12], QStringLiteral("Courier New 20 negrita |       Total: 23,31"));
    EXPECT_EQ(filas[13], QStringLiteral("Courier New 10 | "));
    EXPECT_EQ(filas[14], QStringLiteral("Courier New 10 subrayado |** IVA INCLUIDO **"));
    EXPECT_EQ(filas[15], QStringLiteral("Courier New 10 subrayado |** GRACIAS POR SU COMPRA **"));
    EXPECT_EQ(filas[16], QStringLiteral("Courier New 10 | "));
    // The stream puts this row between the colour codes 5 and 6; drawn, it has neither bold nor
    // underline.
    EXPECT_EQ(filas[17], QStringLiteral("Courier New 10 |** TICKET DE PRUEBA **"));
    for (int i = 18; i < 33; ++i)
        EXPECT_EQ(filas[i], QStringLiteral("Courier New 10 | ")) << i;
}

TEST_F(TicketDePrueba, PuertoQueNoRespondeNoImprime)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ruta = carpeta.ruta(QStringLiteral("lpt1.prn"));
    tpv("TicketPuerto", QStringLiteral("Impresora"));
    tpv("ActivarControlPuerto", QStringLiteral("Si"));
    puerto(QStringLiteral("LPT1"), ruta);
    // A default EstadoPuerto plays the port that does not respond. The setting says "Impresora",
    // yet the message names LPT1, the port that is checked.
    FijarFuenteEstadoPuerto([](const QString&, bool) { return EstadoPuerto{}; });
    // Two answers, since two dialogs follow one another: the port error and then the notice that
    // the printer is not connected.
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    ImprimirTicketPrueba();
    // Reset here because the fixture's TearDown does not restore this hook, and done before the
    // checks.
    FijarFuenteEstadoPuerto({});
    EXPECT_EQ(dialogos().textos(), (QStringList{QStringLiteral("LPT1. Error de apertura del puerto -1"),
                                                QStringLiteral("Impresora de tickets no conectada o fuera de línea.")}));
    EXPECT_FALSE(QFile::exists(ruta));
}

} // namespace
