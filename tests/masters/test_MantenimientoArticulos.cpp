// The stock and price grid's load and save: the chosen articles with their
// VAT rate, and a save that writes only what changed, in one transaction,
// never over a value changed meanwhile (a sale) and never re-creating an
// article deleted meanwhile.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "masters/MantenimientoArticulos.h"
#include "masters/modArticulos.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

class MantenimientoPrueba : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        empresa->tiposImpuestos({{21, 5.2}});
        articulo(QStringLiteral("A"), QStringLiteral("Champú"), 1.23456, 10, 1);
        articulo(QStringLiteral("B"), QStringLiteral("Tinte O'Neil"), 5, 20, 0);
        articulo(QStringLiteral("C"), QStringLiteral("Laca"), 7, 30, 1);
    }
    void articulo(const QString& ref, const QString& desc, double stock, double pvp, int tipo)
    {
        empresa->insertar(kTablaArticulos, {{QStringLiteral("Referencia"), ref}, {QStringLiteral("Descripcion"), desc},
                                            {QStringLiteral("Stock"), stock}, {QStringLiteral("PVP 1"), pvp},
                                            {QStringLiteral("Tipo Impuesto"), tipo}});
    }
    QVariant leer(const QString& ref, const QString& campo)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [%1] FROM [Articulos] WHERE [Referencia]=?").arg(campo), {ref});
        return rs.Eof() ? QVariant() : rs(campo);
    }
    std::vector<FilaMantenimiento> todas() { return CargarArticulosMantenimiento(empresa->bd(), {}); }
};

} // namespace

TEST_F(MantenimientoPrueba, CargaConSuTipoDeIvaYSeleccion)
{
    const std::vector<FilaMantenimiento> f = todas();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].referencia, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(f[0].iva, 21);
    EXPECT_DOUBLE_EQ(f[1].iva, 0); // no tax type
    const std::vector<FilaMantenimiento> comilla = CargarArticulosMantenimiento(
        empresa->bd(), {ModoBusqueda::Busqueda, {}, QStringLiteral("Descripcion"), QStringLiteral("O'N"), Coincidencia::Contiene});
    ASSERT_EQ(comilla.size(), 1u);
    EXPECT_EQ(comilla[0].referencia, QStringLiteral("B"));
}

TEST_F(MantenimientoPrueba, SoloSeEscribeLoCambiadoConTodaSuPrecision)
{
    const std::vector<FilaMantenimiento> cargadas = todas();
    std::vector<FilaMantenimiento> editadas = cargadas;
    editadas[1].descripcion = QStringLiteral("Tinte nuevo");
    // 12,10 with VAT at 21 % gives 12.10 / 1.21 = 10 without.
    editadas[2].pvp1 = PrecioSinIva(12.10, 21);
    const ResultadoGuardadoMantenimiento r = GuardarArticulosMantenimiento(empresa->bd(), cargadas, editadas);
    EXPECT_EQ(r.escritos, 2);
    EXPECT_TRUE(AvisoGuardadoMantenimiento(r).isEmpty());
    EXPECT_EQ(leer(QStringLiteral("B"), QStringLiteral("Descripcion")).toString(), QStringLiteral("Tinte nuevo"));
    EXPECT_NEAR(leer(QStringLiteral("C"), QStringLiteral("PVP 1")).toDouble(), 10.0, 1e-9);
    // A, not edited, keeps its stock with every decimal.
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("A"), QStringLiteral("Stock")).toDouble(), 1.23456);
}

TEST_F(MantenimientoPrueba, UnaVentaEntreCargaYGuardadoSeConserva)
{
    const std::vector<FilaMantenimiento> cargadas = todas();
    std::vector<FilaMantenimiento> editadas = cargadas;
    editadas[0].stock = 50;              // the user counts 50 of A
    editadas[2].pvp1 = 35;               // and changes C's price only
    // Meanwhile a sale takes 1 of A and 2 of C.
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=[Stock]-1 WHERE [Referencia]='A'"));
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=[Stock]-2 WHERE [Referencia]='C'"));
    const ResultadoGuardadoMantenimiento r = GuardarArticulosMantenimiento(empresa->bd(), cargadas, editadas);
    EXPECT_EQ(r.cambiadosFuera, QStringList{QStringLiteral("A")});
    EXPECT_EQ(r.escritos, 1);
    // 1.23456 − 1 = 0.23456: the sale is kept, not overwritten by 50.
    EXPECT_NEAR(leer(QStringLiteral("A"), QStringLiteral("Stock")).toDouble(), 0.23456, 1e-12);
    // C: 7 − 2 = 5 stays, and its new price is written.
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("C"), QStringLiteral("Stock")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("C"), QStringLiteral("PVP 1")).toDouble(), 35.0);
    EXPECT_FALSE(AvisoGuardadoMantenimiento(r).isEmpty());
}

TEST_F(MantenimientoPrueba, ArticuloBorradoSeAvisaYNoSeVuelveACrear)
{
    const std::vector<FilaMantenimiento> cargadas = todas();
    std::vector<FilaMantenimiento> editadas = cargadas;
    editadas[1].stock = 9;
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Articulos] WHERE [Referencia]='B'"));
    const ResultadoGuardadoMantenimiento r = GuardarArticulosMantenimiento(empresa->bd(), cargadas, editadas);
    EXPECT_EQ(r.borrados, QStringList{QStringLiteral("B")});
    EXPECT_FALSE(leer(QStringLiteral("B"), QStringLiteral("Referencia")).isValid());
}

TEST_F(MantenimientoPrueba, UnFalloDejaTodoComoEstaba)
{
    const std::vector<FilaMantenimiento> cargadas = todas();
    std::vector<FilaMantenimiento> editadas = cargadas;
    editadas[0].stock = 99;
    editadas[2].descripcion = QString(41, QLatin1Char('x')); // one more than the column holds
    EXPECT_THROW(GuardarArticulosMantenimiento(empresa->bd(), cargadas, editadas), std::exception);
    EXPECT_DOUBLE_EQ(leer(QStringLiteral("A"), QStringLiteral("Stock")).toDouble(), 1.23456);
}
