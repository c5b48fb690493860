/*
 * Checks the helpers that turn printer settings into usable values: control code lists into bytes,
 * port names into device paths, serial settings into one configuration string and colour names
 * into numbers, and also the port check that warns the user. The settings tests store values with
 * tpv() or puerto() and then call the brv function under test, which sees the settings as they
 * stand at that call, so the order of those steps matters. The port check tests either install a
 * canned status or let a path from the port table be opened, and then compare the result, the
 * dialog texts and the device that was asked for.
 */
#include "ApoyoImpresion.h"
#include "apoyo/Entorno.h"
#include "apoyo/ImprimirQt.h"

#include <QFile>

using namespace pruebas;

namespace {

struct CasoCodigos {
    const char* nombre;
    const char* ajuste;
    QByteArray bytes;
    bool valido; // what the options accept as typed
};

class CodigosControl : public ::testing::TestWithParam<CasoCodigos> {};

TEST_P(CodigosControl, DaLosBytesDeLosCodigosYSiSonCodigosEscritosComoTales)
{
    // Conversion and validity are checked apart, because a list that is not valid still gives
    // bytes.
    EXPECT_EQ(brv::ConvertirCodigosControl(QString::fromUtf8(GetParam().ajuste)), GetParam().bytes);
    EXPECT_EQ(brv::CodigosControlValidos(QString::fromUtf8(GetParam().ajuste)), GetParam().valido);
}

// The byte arrays carry an explicit length because a zero code would otherwise end the C string
// early. An empty or non-numeric piece counts as 0, so "27,,64" gives 27, 0, 64. A number out of
// range such as 300 or -1 is dropped, so "27,300,64" gives two bytes, while 99999 gives a single
// 0. All of these are reported as not valid.
INSTANTIATE_TEST_SUITE_P(
    Ajustes, CodigosControl,
    ::testing::Values(CasoCodigos{"DosCodigos", "27,64", QByteArray("\x1b\x40", 2), true},
                      CasoCodigos{"BlancosAlrededor", " 27 , 64 ", QByteArray("\x1b\x40", 2), true},
                      CasoCodigos{"Vacio", "", QByteArray(), true},
                      CasoCodigos{"CeroAlaIzquierda", "27,33,01", QByteArray("\x1b\x21\x01", 3), true},
                      CasoCodigos{"DiezCeros", "0,0,0,0,0,0,0,0,0,0", QByteArray(10, '\0'), true},
                      CasoCodigos{"Justo255", "255", QByteArray("\xff", 1), true},
                      CasoCodigos{"ComaDoble", "27,,64", QByteArray("\x1b\x00\x40", 3), false},
                      CasoCodigos{"ComaFinal", "27,", QByteArray("\x1b\x00", 2), false},
                      CasoCodigos{"SoloComa", ",", QByteArray("\x00\x00", 2), false},
                      CasoCodigos{"NoEsNumero", "27,x,64", QByteArray("\x1b\x00\x40", 3), false},
                      CasoCodigos{"PuntoYComa", "27;64", QByteArray("\x00", 1), false},
                      CasoCodigos{"MayorQue255", "27,300,64", QByteArray("\x1b\x40", 2), false},
                      CasoCodigos{"Negativo", "27,-1,64", QByteArray("\x1b\x40", 2), false},
                      CasoCodigos{"FueraDe16Bits", "99999", QByteArray("\x00", 1), false},
                      CasoCodigos{"CodigoAlto", "27,165", QByteArray("\x1b\xa5", 2), true}),
    [](const auto& info) { return std::string(info.param.nombre); });

class AjustesImpresora : public ConAjustesImpresora {};

TEST_F(AjustesImpresora, LeerCodigosControlLeeLaClaveDelTpv)
{
    tpv("Ticket2CortePapel", "29,86,0");
    // The zero in the middle of such a list must survive, hence the length of 3. The similar key
    // without the 2 was not set and gives no bytes.
    EXPECT_EQ(brv::LeerCodigosControl("Ticket2CortePapel"), QByteArray("\x1d\x56\x00", 3));
    EXPECT_EQ(brv::LeerCodigosControl("TicketCortePapel"), QByteArray());
}

TEST_F(AjustesImpresora, ConfiguracionPuertoSerieTomaLosValoresPorDefecto)
{
    // The name passed in is the prefix of the keys, and an empty name reads them bare. The result
    // is in the order speed, parity, data bits, stop bits.
    EXPECT_EQ(brv::ConfiguracionPuertoSerie("Visor"), "9600,N,8,1");
    tpv("TicketVelocidadPuerto", "19200");
    EXPECT_EQ(brv::ConfiguracionPuertoSerie("Ticket"), "19200,N,8,1");
    tpv("VelocidadPuerto", "4800");
    tpv("ParidadPuerto", "E");
    tpv("DatosPuerto", "7");
    tpv("ParadaPuerto", "2");
    EXPECT_EQ(brv::ConfiguracionPuertoSerie(""), "4800,E,7,2");
}

TEST(ConexionWindows, SoloElPrefijoExacto)
{
    // The match is case sensitive and needs the closing bracket, but nothing has to follow it.
    EXPECT_TRUE(brv::EsConexionWindows("[Windows]. Epson TM-T20"));
    EXPECT_TRUE(brv::EsConexionWindows("[Windows]"));
    EXPECT_FALSE(brv::EsConexionWindows("[windows]. Epson"));
    EXPECT_FALSE(brv::EsConexionWindows("[Windows"));
    EXPECT_FALSE(brv::EsConexionWindows(""));
}

TEST(ColoresPorNombre, PaletaDeDieciseis)
{
    // Blue sits in the high byte and red in the low one, so "Rojo" is 0x000080. A name that is
    // unknown or differs in case gives 0, the same as "Negro".
    const std::pair<const char*, quint32> casos[] = {
        {"Negro", 0},           {"", 0},
        {"azul", 0},            {"Azul", 0x800000},
        {"Rojo", 0x000080},     {"Blanco", 0xC0C0C0},
        {"Azul Claro", 0xFF0000}, {"Azul claro", 0},
        {"Verde claro", 0x00FF00}, {"Blanco brillante", 0xFFFFFF},
        {"Amarillo claro", 0x00FFFF},
    };
    for (const auto& [nombre, color] : casos)
        EXPECT_EQ(brv::ColorImpresionPorNombre(QString::fromUtf8(nombre)), color) << nombre;
}

TEST_F(AjustesImpresora, RutaDelPuertoPorTablaYPorNombre)
{
    // Without a table entry the device number is one less than the port number. A path is returned
    // as it is, and an unknown name gives an empty text.
    EXPECT_EQ(brv::RutaDispositivoPuerto("COM 1"), "/dev/ttyS0");
    EXPECT_EQ(brv::RutaDispositivoPuerto("LPT2"), "/dev/lp1");
    EXPECT_EQ(brv::RutaDispositivoPuerto("/dev/usb/lp0"), "/dev/usb/lp0");
    EXPECT_EQ(brv::RutaDispositivoPuerto("Cajon"), "");
    // An entry in the port table wins over the built-in path.
    puerto("COM 1", "/dev/ttyUSB0");
    EXPECT_EQ(brv::RutaDispositivoPuerto("COM 1"), "/dev/ttyUSB0");
    EXPECT_EQ(brv::PuertoImpresora("Impresora"), "LPT1");
}

// The port check with a status source that answers for the test.
class ComprobacionPuerto : public ConAjustesImpresora {
protected:
    void responderCon(brv::EstadoPuerto estado)
    {
        // The status is captured by copy, but the lambda writes into this fixture and so must not
        // be called after the fixture is gone.
        brv::FijarFuenteEstadoPuerto([this, estado](const QString& dispositivo, bool serie) {
            consultado = dispositivo;
            eraSerie = serie;
            return estado;
        });
    }
    QStringList avisos() const { return dialogos().textos(); }
    QString consultado;
    bool eraSerie = false;
};

TEST_F(ComprobacionPuerto, ParaleloSinPapelYNoSeleccionadoDaDosAvisos)
{
    tpv("TicketPuerto", "LPT1");
    brv::EstadoPuerto e;
    e.abierto = e.estadoLeido = true;
    e.sinPapel = e.noSeleccionado = true;
    responderCon(e);
    // One answer is queued for each expected dialog. The "not selected" warning comes before the
    // paper one.
    dialogos().responder(brv::Respuesta::Aceptar);
    dialogos().responder(brv::Respuesta::Aceptar);
    EXPECT_FALSE(brv::ComprobarPuertoTicket());
    EXPECT_EQ(avisos(), QStringList({"LPT1. Dispositivo no seleccionado", "LPT1. Sin papel"}));
    EXPECT_EQ(dialogos().preguntas().front().titulo, "Impresora de tickets");
    EXPECT_EQ(dialogos().preguntas().front().icono, brv::Icono::Exclamacion);
    EXPECT_EQ(consultado, "/dev/lp0");
}

TEST_F(ComprobacionPuerto, ImpresoraSeCompruebaComoLpt1)
{
    tpv("TicketPuerto", "Impresora");
    brv::EstadoPuerto e;
    e.abierto = e.estadoLeido = true;
    responderCon(e);
    EXPECT_TRUE(brv::ComprobarPuertoTicket());
    EXPECT_EQ(consultado, "/dev/lp0");
    EXPECT_TRUE(avisos().isEmpty());
}

TEST_F(ComprobacionPuerto, UnaImpresoraSerieQueFaltaSeDetecta)
{
    tpv("TicketPuerto", "COM 3");
    // No canned status is installed here, so the failure comes from opening a path that does not
    // exist.
    puerto("COM 3", "/dev/no-existe-este-puerto");
    dialogos().responder(brv::Respuesta::Aceptar);
    EXPECT_FALSE(brv::ComprobarPuertoTicket());
    EXPECT_EQ(avisos(), QStringList({"COM 3. Error de apertura del puerto -1"}));
}

TEST_F(ComprobacionPuerto, ElPuertoSerieSeAbreComoSerie)
{
    tpv("TicketPuerto", "COM 2");
    brv::EstadoPuerto e;
    e.abierto = e.estadoLeido = true;
    responderCon(e);
    EXPECT_TRUE(brv::ComprobarPuertoTicket());
    EXPECT_TRUE(eraSerie);
    EXPECT_EQ(consultado, "/dev/ttyS1");
}

TEST_F(ComprobacionPuerto, EstadoIlegibleYPuertoVacio)
{
    tpv("TicketPuerto", "LPT2");
    brv::EstadoPuerto e;
    // The port opens but its status is left unread, which has its own message.
    e.abierto = true;
    responderCon(e);
    dialogos().responder(brv::Respuesta::Aceptar);
    EXPECT_FALSE(brv::ComprobarPuertoTicket());
    EXPECT_EQ(avisos(), QStringList({"LPT2. Error en ClearCommError"}));
    // Forgets the first warning so that the list compared below holds only the one for the empty
    // port.
    dialogos().reiniciar();
    tpv("TicketPuerto", "");
    dialogos().responder(brv::Respuesta::Aceptar);
    EXPECT_FALSE(brv::ComprobarPuertoTicket());
    EXPECT_EQ(avisos(), QStringList({". Error de apertura del puerto -1"}));
}

TEST_F(ComprobacionPuerto, UnFicheroDeDispositivoQueSeAbrePasa)
{
    CarpetaTemporal carpeta;
    // A plain file takes the place of the device. It has to exist before the check, so it is
    // created and closed first.
    const QString ruta = carpeta.ruta("lp");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    tpv("TicketPuerto", "LPT1");
    puerto("LPT1", ruta);
    EXPECT_TRUE(brv::ComprobarPuertoTicket());
    EXPECT_TRUE(avisos().isEmpty());
}

} // namespace
