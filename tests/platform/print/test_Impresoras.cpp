// The print system without a print server: no printers, and a raw job that
// cannot be opened, answered at once.

#include "platform/Errores.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace brv;

TEST(Impresoras, SinServidorDeImpresionNoHayImpresoras)
{
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    FijarConsultaImpresoras({});
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_TRUE(ImpresorasInstaladas().isEmpty());
    EXPECT_FALSE(HayImpresorasInstaladas());
    EXPECT_EQ(ImpresoraPredeterminada(), QString());

    SalidaCups trabajo(QStringLiteral("Ticket"), QStringLiteral("Brinvaloto"));
    EXPECT_FALSE(trabajo.abrir());
    EXPECT_FALSE(trabajo.abierta());
    EXPECT_FALSE(trabajo.escribir("x"));
    EXPECT_FALSE(trabajo.error().isEmpty());
    EXPECT_TRUE(trabajo.cerrar());

    SalidaCups predeterminada(QString(), QStringLiteral("Brinvaloto"));
    EXPECT_FALSE(predeterminada.abrir());
    EXPECT_LT(reloj.elapsed(), 10000);
    qunsetenv("CUPS_SERVER");
}

TEST(Impresoras, LaConsultaFijadaManda)
{
    FijarConsultaImpresoras([] { return QStringList{"Oficina", "Ticket"}; });
    EXPECT_TRUE(HayImpresorasInstaladas());
    EXPECT_EQ(ImpresoraPredeterminada(), "Oficina");
    FijarConsultaImpresoras({});
}

// How a printer is listed and stored, "name en device", and which installed
// printer a stored entry stands for.
TEST(Impresoras, LaEntradaDeUnaImpresoraYLaImpresoraQueNombraUnaEntrada)
{
    FijarConsultaImpresoras([] { return QStringList{"Caja", "Caja 2", "Oficina"}; });
    FijarDispositivosImpresoras([](const QString& nombre) {
        return nombre == QLatin1String("Oficina") ? QString() : QStringLiteral("usb://EPSON/") + nombre;
    });
    EXPECT_EQ(EntradaImpresora("Caja"), "Caja en usb://EPSON/Caja");
    EXPECT_EQ(EntradaImpresora("Oficina"), "Oficina");
    struct Caso {
        const char* entrada;
        const char* impresora;
    };
    const Caso casos[] = {
        {"Caja en usb://EPSON/Caja", "Caja"},
        {"Caja 2 en usb://EPSON/Caja 2", "Caja 2"}, // the longest name that begins it
        {"Caja en LPT1:", "Caja"},                   // the port it printed on before
        {"Caja", "Caja"},
        {" Oficina ", "Oficina"},
        {"Almacén en usb://X", "Almacén en usb://X"}, // not installed: itself
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ImpresoraDeEntrada(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.impresora)) << c.entrada;
    const QStringList entradas = {"Caja en usb://EPSON/Caja", "Caja 2 en usb://EPSON/Caja 2", "Oficina"};
    EXPECT_EQ(PosicionEntradaImpresora(entradas, "Caja 2 en usb://EPSON/Caja 2"), 1);
    EXPECT_EQ(PosicionEntradaImpresora(entradas, "Caja"), 0);          // stored before its device was listed
    EXPECT_EQ(PosicionEntradaImpresora(entradas, "Caja en LPT1:"), 0); // the same printer elsewhere
    EXPECT_EQ(PosicionEntradaImpresora(entradas, "Almacén"), -1);
    EXPECT_EQ(PosicionEntradaImpresora(entradas, ""), -1);
    FijarDispositivosImpresoras({});
    FijarConsultaImpresoras({});
}

// The family a print draws in: "Courier New", "Courier" and "Lucida
// Console" are a fixed-pitch family installed here (themselves where
// installed, the system's fixed-pitch family where not); any other name
// stays as named.
TEST(FamiliaImpresion, LasFamiliasDeAnchoFijoQueFaltanSonLaDeAnchoFijoDelSistema)
{
    for (const char* fija : {"Courier New", "Courier", "courier new", "Lucida Console"}) {
        SCOPED_TRACE(fija);
        const QString familia = brv::FamiliaImpresion(QString::fromLatin1(fija));
        EXPECT_TRUE(QFontDatabase::hasFamily(familia)) << familia.toStdString();
        EXPECT_TRUE(QFontInfo(QFont(familia)).fixedPitch()) << familia.toStdString();
    }
    for (const char* otra : {"DejaVu Sans", "Arial", "Una Familia Que No Existe", ""}) {
        SCOPED_TRACE(otra);
        EXPECT_EQ(brv::FamiliaImpresion(QString::fromLatin1(otra)), QString::fromLatin1(otra));
    }
}

// The stand-in is the first candidate that Qt confirms as fixed-pitch: a
// system fixed font that Qt lays out proportionally ("Noto Sans Mono" under
// Qt 6.4) is passed over, whatever this machine's fonts are.
TEST(FamiliaImpresion, LaSustitutaEsLaPrimeraQueQtConfirmaDeAnchoFijo)
{
    const QStringList candidatas{"Noto Sans Mono", "DejaVu Sans Mono", "Nimbus Mono PS"};
    const struct {
        const char* caso;
        QStringList fijas;
        const char* esperada;
    } casos[] = {
        {"the system's fixed font confirmed", {"Noto Sans Mono", "DejaVu Sans Mono"}, "Noto Sans Mono"},
        {"the system's fixed font not confirmed", {"DejaVu Sans Mono", "Nimbus Mono PS"}, "DejaVu Sans Mono"},
        {"only a later family confirmed", {"Nimbus Mono PS"}, "Nimbus Mono PS"},
        {"none confirmed", {}, "Noto Sans Mono"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(PrimeraFamiliaAnchoFijo(candidatas, [&](const QString& f) { return c.fijas.contains(f); }),
                  QString::fromLatin1(c.esperada));
    }
    // On this machine the routine's own choice is one Qt lays out fixed-pitch.
    EXPECT_TRUE(QFontInfo(QFont(FamiliaAnchoFijo())).fixedPitch()) << FamiliaAnchoFijo().toStdString();
    EXPECT_EQ(CandidatasAnchoFijo().value(1), QStringLiteral("DejaVu Sans Mono"));
}

// A print that cannot start says, in a sentence, which printer or file it
// wanted; one whose printer is not installed is known before it starts.
TEST(Impresoras, UnaImpresionQueNoEmpiezaNombraLaImpresoraQueQueria)
{
    FijarConsultaImpresoras([] { return QStringList{"Caja"}; });
    struct Caso {
        const char* nombre;
        std::unique_ptr<SuperficieImpresion> superficie;
        bool instalada; // the printers answer "Caja" alone, or none
        QString ausente;
        QString error; // "" when the print is not tried
    };
    const QString predeterminada = "No se puede imprimir en la impresora predeterminada: no hay ninguna impresora "
                                   "instalada en este equipo.";
    Caso casos[] = {
        {"PredeterminadaSinImpresoras", SuperficieImpresion::EnImpresora(), false, predeterminada, predeterminada},
        {"PredeterminadaConImpresoras", SuperficieImpresion::EnImpresora(), true, "", ""},
        {"NombradaQueNoEsta", SuperficieImpresion::EnImpresora("Oficina"), true,
         "No se puede imprimir en la impresora «Oficina»: no está instalada en este equipo.", ""},
        {"NombradaQueEsta", SuperficieImpresion::EnImpresora("Caja"), true, "", ""},
        {"PdfEnUnaCarpetaQueNoExiste", SuperficieImpresion::EnPdf("/no-existe/brinvaloto/etiquetas.pdf"), false, "",
         "No se puede escribir el archivo PDF «/no-existe/brinvaloto/etiquetas.pdf»."},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FijarConsultaImpresoras([&c] { return c.instalada ? QStringList{"Caja"} : QStringList{}; });
        EXPECT_EQ(c.superficie->impresoraAusente(), c.ausente);
        if (c.error.isEmpty())
            continue;
        try {
            c.superficie->imprimir("Hola");
            ADD_FAILURE() << "the print started";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), 482);
            EXPECT_EQ(e.descripcion(), c.error);
        }
        EXPECT_FALSE(c.superficie->documentoAbierto());
    }
    FijarConsultaImpresoras({});
}
