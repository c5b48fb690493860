// Raw output to a file, a pseudo-terminal and the port names of the settings.

#include "apoyo/Entorno.h"
#include "apoyo/Pseudoterminal.h"
#include "platform/devices/Ansi.h"
#include "platform/devices/PuertoSerie.h"
#include "platform/devices/Salida.h"

#include <QFile>
#include <gtest/gtest.h>


using namespace brv;

// Follows the way from a port setting and a text to the bytes that leave for a device: settings
// become device paths, text becomes single-byte ANSI, and the bytes go out through a file or a
// serial port. Both outputs are opened, written and closed in that order, and report failure with
// a false result and a text in error(). A pseudo-terminal stands at the far end of the serial
// port, so no hardware is needed.
TEST(Dispositivos, NombresDePuertos)
{
    struct Caso { const char* ajuste; const char* serie; const char* paralelo; };
    const Caso casos[] = {
        {"1", "/dev/ttyS0", "/dev/lp0"},
        {"COM3", "/dev/ttyS2", "COM3"},
        {"com2:", "/dev/ttyS1", "com2:"},
        {"LPT1", "LPT1", "/dev/lp0"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0", "/dev/ttyUSB0"},
        {" /tmp/salida.prn ", "/tmp/salida.prn", "/tmp/salida.prn"},
    };
    for (const Caso& c : casos) {
        // The same setting goes to both functions, and each leaves the other kind's name alone:
        // COM3 becomes /dev/ttyS2, one less than its number, in the first and stays COM3 in the
        // second.
        EXPECT_EQ(RutaPuertoSerie(c.ajuste), c.serie) << c.ajuste;
        EXPECT_EQ(RutaPuertoParalelo(c.ajuste), c.paralelo) << c.ajuste;
    }
}

TEST(Dispositivos, TextoEnElJuegoAnsi)
{
    EXPECT_EQ(CodificarAnsi(QString::fromUtf8("Año 12,50 € ñÑ")), QByteArray("A\xf1o 12,50 \x80 \xf1\xd1"));
    EXPECT_EQ(CodificarAnsi(QString::fromUtf8("a\u4e2db")), QByteArray("a?b"));
    // The length is given because the data holds a zero byte, at which the literal would otherwise
    // end.
    const QByteArray control("\x1b@\x1bp\x00\x19\xfa", 7);
    EXPECT_EQ(CodificarAnsi(QString::fromLatin1(control)), control);
}

TEST(Dispositivos, FicheroRecibeLosBytesTalCual)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ruta = carpeta.ruta("lpt.prn");
    const QByteArray uno("\x1b@TICKET 1\r\n", 12);
    const QByteArray dos("\x1d" "V\x00" "\n\n", 6);
    // A new object opens the path for each piece, so the second opening must append rather than
    // truncate for the final comparison to hold.
    for (const QByteArray& trozo : {uno, dos}) {
        SalidaFichero s(ruta);
        ASSERT_TRUE(s.abrir()) << s.error().toStdString();
        EXPECT_TRUE(s.escribir(trozo));
        EXPECT_TRUE(s.cerrar());
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), uno + dos);

    SalidaFichero mal(carpeta.ruta("no/existe.prn"));
    EXPECT_FALSE(mal.abrir());
    EXPECT_FALSE(mal.escribir("x"));
    EXPECT_FALSE(mal.error().isEmpty());
}

TEST(Dispositivos, PuertoSerieEnUnPseudoterminal)
{
    pruebas::Pseudoterminal pty;
    ASSERT_TRUE(pty.valido());

    PuertoSerie puerto;
    puerto.setCommPort(pty.nombre());
    EXPECT_FALSE(puerto.setSettings("9600,x,8,1"));
    EXPECT_TRUE(puerto.setSettings("9600,n,8,1"));
    ASSERT_TRUE(puerto.setPortOpen(true)) << puerto.error().toStdString();
    EXPECT_TRUE(puerto.PortOpen());
    puerto.VaciarEntrada();

    // Every byte value, line ends and control codes included, arrives as sent.
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos += char(i);
    const QByteArray enviado = QByteArray("\x1b@L1\r\nL2\n\x0c", 9) + todos;
    EXPECT_TRUE(puerto.Output(enviado)) << puerto.error().toStdString();
    EXPECT_EQ(pty.leer(int(enviado.size())), enviado);

    EXPECT_TRUE(puerto.setPortOpen(false));
    EXPECT_FALSE(puerto.PortOpen());
    EXPECT_FALSE(puerto.Output("x"));
}

TEST(Dispositivos, PuertoQueNoExiste)
{
    PuertoSerie puerto;
    puerto.setCommPort("/dev/no-existe-este-puerto");
    EXPECT_FALSE(puerto.setPortOpen(true));
    EXPECT_FALSE(puerto.PortOpen());
    EXPECT_FALSE(puerto.error().isEmpty());
}
