// Direct printing routed to files instead of a printer, byte for byte.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "core/ImpresionDirecta.h"
#include "platform/devices/Salida.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Sends direct printing through a destination that creates a new numbered file per job, so a test
// can see where one job ends and compare its bytes. The destination, the open job and the text
// mode belong to the program and outlast a test, which is why TearDown puts them back.
class ImpresionDirecta : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        FijarDestinoImpresoraDirecta([this] {
            return std::make_unique<SalidaFichero>(carpeta.ruta(QStringLiteral("trabajo%1.prn").arg(++trabajos)));
        });
    }
    void TearDown() override
    {
        CerrarImpresoraDirecta();
        if (ModoTextoImpresoraDirecta())
            ImprimirDirecto(QString(), false); // back to raw, as at program start
        // Going back to raw can open another job, so it is closed before the destination goes;
        // that function captures the fixture and must not outlive it.
        CerrarImpresoraDirecta();
        FijarDestinoImpresoraDirecta({});
        ConDialogos::TearDown();
    }
    QByteArray trabajo(int n)
    {
        QFile f(carpeta.ruta(QStringLiteral("trabajo%1.prn").arg(n)));
        // The marker tells a job that was never created from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
    }
    pruebas::CarpetaTemporal carpeta;
    int trabajos = 0;
};

} // namespace

TEST_F(ImpresionDirecta, ModoBrutoSaleTalCualEnAnsi)
{
    AbrirImpresoraDirecta(false);
    EXPECT_NE(ImpresoraDirecta(), 0);
    EXPECT_TRUE(ImprimirDirecto(QString::fromLatin1("\x1b@", 2), false));
    EXPECT_TRUE(ImprimirDirecto(QString::fromUtf8("Peluquería 12,50 €\r\n"), false));
    EXPECT_TRUE(ImprimirDirecto(QString::fromLatin1("\x1dV\x00", 3), false));
    EXPECT_TRUE(CerrarImpresoraDirecta());
    EXPECT_EQ(ImpresoraDirecta(), 0);
    EXPECT_EQ(trabajos, 1);
    // The length is given because the data ends in a zero byte. The literal is split after \xed
    // because the "a" would otherwise be read as part of the hex escape.
    EXPECT_EQ(trabajo(1), QByteArray("\x1b@Peluquer\xed" "a 12,50 \x80\r\n\x1dV\x00", 25));
}

TEST_F(ImpresionDirecta, CambiarDeModoAbreOtroTrabajo)
{
    AbrirImpresoraDirecta(false);
    ImprimirDirecto("bruto1", false);
    // The change to text closes the raw job and starts the second; the next text line shares that
    // job, and each line gets its own CR LF.
    ImprimirDirecto("linea", true);
    ImprimirDirecto(" ", true);
    ImprimirDirecto("bruto2", false);
    CerrarImpresoraDirecta();
    EXPECT_EQ(trabajos, 3);
    EXPECT_EQ(trabajo(1), "bruto1");
    EXPECT_EQ(trabajo(2), "linea\r\n \r\n");
    EXPECT_EQ(trabajo(3), "bruto2");
    EXPECT_FALSE(ModoTextoImpresoraDirecta());
}

TEST_F(ImpresionDirecta, ImpresoraQueNoSeAbreAvisaUnaVezYNoEscribe)
{
    FijarDestinoImpresoraDirecta([this] { return std::make_unique<SalidaFichero>(carpeta.ruta("no/existe.prn")); });
    dialogos().responder(Respuesta::Aceptar);
    AbrirImpresoraDirecta(false);
    EXPECT_EQ(ImpresoraDirecta(), 0);
    EXPECT_FALSE(ImprimirDirecto("texto", false));
    EXPECT_FALSE(ImprimirDirecto("mas", false));
    // The two failed prints add no further text to the one shown on opening.
    EXPECT_EQ(dialogos().textos(), QStringList{"Controlador de Impresora no reconocido."});
}

TEST_F(ImpresionDirecta, SinServidorDeImpresionLaImpresoraNoSeReconoce)
{
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    // With no destination set, the system's printers are used; the variable above points CUPS at a
    // socket that does not exist, so the result does not depend on the machine.
    FijarDestinoImpresoraDirecta({});
    dialogos().responder(Respuesta::Aceptar);
    AbrirImpresoraDirecta(false);
    EXPECT_EQ(ImpresoraDirecta(), 0);
    EXPECT_EQ(dialogos().textos(), QStringList{"Controlador de Impresora no reconocido."});
    qunsetenv("CUPS_SERVER");
}
