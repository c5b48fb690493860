// The device host: created at first use, one instance, and after it is
// unloaded its ports work again once configured.

#include "Impresion.h"

#include "core/ImprimirListas.h"
#include "core/frmAcerca.h"
#include "platform/print/Superficie.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

using namespace brv;

namespace {

class Anfitrion : public pruebas::ConImpresora {};

QByteArray leer(int maestro, int cuantos)
{
    QByteArray r;
    pollfd p{maestro, POLLIN, 0};
    while (r.size() < cuantos && poll(&p, 1, 2000) > 0) {
        char b[64];
        const ssize_t n = read(maestro, b, sizeof b);
        if (n <= 0)
            break;
        r.append(b, int(n));
    }
    return r;
}

} // namespace

TEST_F(Anfitrion, SeCreaAlPrimerUsoYEsUnico)
{
    frmAcerca::Descargar();
    EXPECT_FALSE(frmAcerca::cargada());
    frmAcerca& a = frmAcerca::instancia();
    EXPECT_TRUE(frmAcerca::cargada());
    EXPECT_EQ(&frmAcerca::instancia(), &a);
}

TEST_F(Anfitrion, ElPuertoVuelveAFuncionarTrasDescargar)
{
    int maestro = -1, esclavo = -1;
    char nombre[256] = {};
    ASSERT_EQ(openpty(&maestro, &esclavo, nombre, nullptr, nullptr), 0);
    const auto imprimir = [&](const QByteArray& bytes) {
        PuertoSerie& puerto = frmAcerca::instancia().comImpresora;
        puerto.setCommPort(QString::fromLocal8Bit(nombre));
        puerto.setSettings("9600,n,8,1");
        ASSERT_TRUE(puerto.setPortOpen(true)) << puerto.error().toStdString();
        EXPECT_TRUE(puerto.Output(bytes));
    };
    imprimir("uno\n");
    EXPECT_EQ(leer(maestro, 4), "uno\n");
    frmAcerca::Descargar(); // closes the port with the host
    imprimir("dos\n");
    EXPECT_EQ(leer(maestro, 4), "dos\n");
    EXPECT_TRUE(frmAcerca::instancia().comImpresora.PortOpen());
    frmAcerca::Descargar();
    close(esclavo);
    close(maestro);
}

TEST_F(Anfitrion, LaEtiquetaMideEnCentimetrosConLaFuenteDeLaImpresora)
{
    SuperficieImpresion& p = ImpresoraPrograma();
    p.setFuenteNombre("DejaVu Sans Mono");
    p.setFuenteTamano(10);
    p.setFuenteNegrita(false);
    PrepararMedidaTexto(QString(10, QLatin1Char('M')));
    const EtiquetaMedida& eti = frmAcerca::instancia().eti;
    EXPECT_EQ(eti.FontName, "DejaVu Sans Mono");
    EXPECT_EQ(eti.Caption, QString(10, QLatin1Char('M')));
    // DejaVu Sans Mono advances 0.602 em: 10 characters at 10 points are 60.2 points.
    EXPECT_NEAR(eti.Width(), 60.2 / pruebas::PuntosPorCm, 0.03);
    p.setFuenteTamano(20);
    PrepararMedidaTexto(QString(10, QLatin1Char('M')));
    EXPECT_NEAR(eti.Width(), 2 * 60.2 / pruebas::PuntosPorCm, 0.05);
}
