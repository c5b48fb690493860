// The print system without a print server: no printers, and a raw job that
// cannot be opened, answered at once.

#include "platform/print/Impresoras.h"

#include <QElapsedTimer>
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
