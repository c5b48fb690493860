// The print system without a print server: no printers, and a raw job that
// cannot be opened, answered at once.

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

// The family a print draws in: "Courier New" and "Courier" are a
// fixed-pitch family installed here (themselves where installed, the
// system's fixed-pitch family where not); any other name stays as named.
TEST(FamiliaImpresion, LasFamiliasDeAnchoFijoQueFaltanSonLaDeAnchoFijoDelSistema)
{
    for (const char* fija : {"Courier New", "Courier", "courier new"}) {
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
