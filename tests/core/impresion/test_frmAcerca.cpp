// The device host: created at first use, one instance, and after it is
// unloaded its ports work again once configured.

#include "Impresion.h"

#include "apoyo/Pseudoterminal.h"

#include "core/ImprimirListas.h"
#include "core/frmAcerca.h"
#include "platform/print/Superficie.h"

#include <gtest/gtest.h>


using namespace brv;

namespace {

class Anfitrion : public pruebas::ConImpresora {};

} // namespace

TEST_F(Anfitrion, SeCreaAlPrimerUsoYEsUnico)
{
    // An earlier test in the same process may have left the host loaded, so it is unloaded first;
    // otherwise the check below would depend on test order.
    frmAcerca::Descargar();
    EXPECT_FALSE(frmAcerca::cargada());
    frmAcerca& a = frmAcerca::instancia();
    EXPECT_TRUE(frmAcerca::cargada());
    EXPECT_EQ(&frmAcerca::instancia(), &a);
}

TEST_F(Anfitrion, ElPuertoVuelveAFuncionarTrasDescargar)
{
    pruebas::Pseudoterminal pty;
    ASSERT_TRUE(pty.valido());
    const auto imprimir = [&](const QByteArray& bytes) {
        // The instance is fetched again at each call, because a reference taken before Descargar()
        // would name the port of the unloaded host. The new port also needs its name and settings
        // set again before it opens.
        PuertoSerie& puerto = frmAcerca::instancia().comImpresora;
        puerto.setCommPort(pty.nombre());
        puerto.setSettings("9600,n,8,1");
        ASSERT_TRUE(puerto.setPortOpen(true)) << puerto.error().toStdString();
        EXPECT_TRUE(puerto.Output(bytes));
    };
    imprimir("uno\n");
    EXPECT_EQ(pty.leer(4), "uno\n");
    frmAcerca::Descargar(); // closes the port with the host
    imprimir("dos\n");
    EXPECT_EQ(pty.leer(4), "dos\n");
    EXPECT_TRUE(frmAcerca::instancia().comImpresora.PortOpen());
    frmAcerca::Descargar();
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
    // The label is prepared again after the font change, on the same host, so eti still refers to
    // the label in use. Going from 10 to 20 points doubles the text from 60.2 to 120.4 points.
    PrepararMedidaTexto(QString(10, QLatin1Char('M')));
    EXPECT_NEAR(eti.Width(), 2 * 60.2 / pruebas::PuntosPorCm, 0.05);
}
