// A customer's ticket history without its window: the rows of every line,
// newest first, with lines whose article or family is missing, the summary
// of what the lines charged, and the detail of a ticket with its payments,
// change and lines.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModClaves.h"
#include "core/Reloj.h"
#include "printing/modImportes.h"
#include "reports/HistoricoClientes.h"

using namespace brv;

namespace pruebas {
namespace {

class Historico : public ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        FijarEurosYPesetas();
        FijarReloj(QDateTime(QDate(2025, 3, 20), QTime(18, 0)));
        empresa->insertar("Familias", {{"Codigo", 1}, {"Nombre", "Tratamientos Capilares XL"}});
        empresa->insertar("Familias", {{"Codigo", 2}, {"Nombre", "Cortes"}});
        empresa->insertar("Articulos", {{"Referencia", "TINTE"}, {"Descripcion", "Tinte"}, {"Familia", 1}});
        empresa->insertar("Articulos", {{"Referencia", "CORTE"}, {"Descripcion", "Corte"}, {"Familia", 2}});
        // Its family was deleted.
        empresa->insertar("Articulos", {{"Referencia", "CHAMPU"}, {"Descripcion", "Champú"}, {"Familia", 9}});
    }
    void TearDown() override
    {
        FijarReloj({});
        ConEmpresa::TearDown();
    }
    struct Linea {
        const char* articulo;
        const char* descripcion;
        double cantidad, precio, descuento;
    };
    void ticket(int numero, int cliente, const QDate& fecha, const std::vector<Linea>& lineas,
                const QVariantMap& pagos = {})
    {
        QVariantMap c = pagos;
        c.insert("Numero", numero);
        c.insert("Cliente", cliente);
        c.insert("Fecha", fecha);
        if (!c.contains("Moneda"))
            c.insert("Moneda", 2);
        empresa->insertar("Cabecera Tickets de Venta", c);
        int n = 1;
        for (const Linea& l : lineas)
            empresa->insertar("Lineas Tickets de Venta", {{"Numero", numero},
                                                          {"Linea", n++},
                                                          {"Articulo", QString::fromUtf8(l.articulo)},
                                                          {"Descripcion", QString::fromUtf8(l.descripcion)},
                                                          {"Cantidad", l.cantidad},
                                                          {"Precio", l.precio},
                                                          {"Descuento", l.descuento},
                                                          {"IVA", 21}});
    }
    // Customer 12's two tickets and another customer's.
    void tickets()
    {
        ticket(100, 12, QDate(2025, 3, 10), {{"TINTE", "Coloración completa con matiz y brillo X", 1, 17, 0}});
        ticket(101, 12, QDate(2025, 3, 14),
               {{"CORTE", "Corte caballero", 2, 5, 0},
                {"LIBRE", "Producto libre", 1, 3, 10},
                {"CHAMPU", "Champú retirado", 1, 4, 0}});
        ticket(102, 1, QDate(2025, 3, 15), {{"CORTE", "Corte", 1, 12, 0}});
    }
    static QStringList filas(const ModeloHistoricoClientes& m)
    {
        QStringList r;
        for (int f = 0; f < m.rowCount(); ++f)
            r << m.data(m.index(f)).toString();
        return r;
    }
};

TEST_F(Historico, CadaLineaDelClienteNuevasPrimeroYElResumenSumaLoCobrado)
{
    tickets();
    ModeloHistoricoClientes m;
    m.Poner(LeerHistoricoCliente(empresa->bd(), AjustesCifrasEmpresa(), 12), Hoy());
    // Every line, the free-text one and the one whose family is gone
    // included; a 40-character description shows its last 30, a 25-character
    // family its first 20. The sum is 2 × 5 + 3 less 10 % + 4 + 17 = 33,70.
    EXPECT_EQ(filas(m), QStringList({
                            "14-03-2025 - Cortes               - Corte caballero                -        5,00",
                            "14-03-2025 -                      - Producto libre                 -        3,00",
                            "14-03-2025 -                      - Champú retirado                -        4,00",
                            "10-03-2025 - Tratamientos Capilar -  completa con matiz y brillo X -       17,00",
                            "20-03-2025 - Historico            - Resumen                        -       33,70",
                        }));
    for (const QString& f : filas(m))
        EXPECT_EQ(f.size(), 80);
    EXPECT_EQ(m.NumeroTicket(0), 101);
    EXPECT_EQ(m.NumeroTicket(3), 100);
    EXPECT_EQ(m.NumeroTicket(4), std::nullopt); // the summary row
}

TEST_F(Historico, UnTicketEnPesetasSumaSuImporteEnEuros)
{
    // 2 × 1.664 pesetas = 3.328 / 166,386 = 20,0017 euros, and 17 euros.
    ticket(400, 12, QDate(2025, 3, 5), {{"CORTE", "Corte", 2, 1664, 0}}, {{"Moneda", 1}});
    ticket(401, 12, QDate(2025, 3, 6), {{"CORTE", "Corte", 1, 17, 0}});
    const HistoricoCliente h = LeerHistoricoCliente(empresa->bd(), AjustesCifrasEmpresa(), 12);
    EXPECT_EQ(FilaResumenHistorico(Hoy(), h.suma),
              "20-03-2025 - Historico            - Resumen                        -       37,00");
}

TEST_F(Historico, SinLineasNiFilasNiResumen)
{
    tickets();
    ModeloHistoricoClientes m;
    m.Poner(LeerHistoricoCliente(empresa->bd(), AjustesCifrasEmpresa(), 0), Hoy());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.NumeroTicket(0), std::nullopt);
}

TEST_F(Historico, UnPrecioMasLargoQueSuSitioSeEscribeEntero)
{
    ticket(300, 12, QDate(2025, 3, 1), {{"CORTE", "Lote", 1, 12345678.5, 0}});
    const HistoricoCliente h = LeerHistoricoCliente(empresa->bd(), AjustesCifrasEmpresa(), 12);
    ASSERT_EQ(h.lineas.size(), 1u);
    EXPECT_EQ(FilaHistorico(h.lineas[0]),
              "01-03-2025 - Cortes               - Lote                           - 12.345.678,50");
}

TEST_F(Historico, UnaLecturaQueFallaSeLanza)
{
    tickets();
    const QString fichero = empresa->ruta("01.MDB");
    RenombrarTabla(empresa->bd(), fichero, "Familias", "Familias fuera");
    EXPECT_ANY_THROW(LeerHistoricoCliente(empresa->bd(), AjustesCifrasEmpresa(), 12));
    RenombrarTabla(empresa->bd(), fichero, "Lineas Tickets de Venta", "Lineas fuera");
    EXPECT_ANY_THROW(LeerDetalleTicket(empresa->bd(), AjustesCifrasEmpresa(), 100));
}

struct CasoPago {
    const char* nombre;
    const char* forma1;
    double entrega1;
    const char* forma2;
    double entrega2;
    const char* entrega1Vista;
    const char* entrega2Vista;
    const char* cambio;
};

class PagosTicket : public Historico, public ::testing::WithParamInterface<CasoPago> {};

// A ticket of total 17 paid in these ways.
TEST_P(PagosTicket, LosPagosElTotalYElCambio)
{
    const CasoPago& c = GetParam();
    ticket(200, 12, QDate(2025, 3, 12), {{"TINTE", "Tinte", 1, 17, 0}},
           {{"FormaPago1", c.forma1}, {"Entrega1", c.entrega1}, {"FormaPago2", c.forma2}, {"Entrega2", c.entrega2}});
    const DetalleTicket d = LeerDetalleTicket(empresa->bd(), AjustesCifrasEmpresa(), 200);
    EXPECT_EQ(d.numero, "200");
    EXPECT_EQ(d.fecha, "12-03-2025");
    EXPECT_EQ(d.formaPago1, QString::fromUtf8(c.forma1));
    EXPECT_EQ(d.entrega1, QString::fromUtf8(c.entrega1Vista));
    EXPECT_EQ(d.formaPago2, QString::fromUtf8(c.forma2));
    EXPECT_EQ(d.entrega2, QString::fromUtf8(c.entrega2Vista));
    EXPECT_EQ(d.total, "17,00");
    EXPECT_EQ(d.cambio, QString::fromUtf8(c.cambio));
}

INSTANTIATE_TEST_SUITE_P(Casos, PagosTicket,
                         ::testing::Values(CasoPago{"VeinteEnEfectivo", "Efectivo", 20, "", 0, "20,00", "", "3,00"},
                                           CasoPago{"Justo", "Efectivo", 17, "", 0, "17,00", "", ""},
                                           CasoPago{"DiezEnEfectivoYSieteConTarjeta", "Efectivo", 10, "Tarjeta", 7,
                                                    "10,00", "7,00", ""},
                                           CasoPago{"MenosDeLoDebido", "Efectivo", 15, "", 0, "15,00", "", "-2,00"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Historico, ElDetalleMuestraTodasLasLineasDelTicket)
{
    tickets();
    const DetalleTicket d = LeerDetalleTicket(empresa->bd(), AjustesCifrasEmpresa(), 101);
    // The total charges the discount: 10 + 2,70 + 4.
    EXPECT_EQ(d.total, "16,70");
    std::vector<std::vector<QString>> lineas;
    for (const LineaDetalleTicket& l : d.lineas)
        lineas.push_back({l.articulo, l.descripcion, l.cantidad, l.precio, l.total});
    EXPECT_EQ(lineas, (std::vector<std::vector<QString>>{
                          {"CORTE", "Corte caballero", "2,00", "5,00", "10,00"},
                          {"LIBRE", "Producto libre", "1,00", "3,00", "3,00"},
                          {"CHAMPU", "Champú retirado", "1,00", "4,00", "4,00"},
                      }));
}

TEST_F(Historico, UnTicketQueYaNoEstaLoDice)
{
    const DetalleTicket d = LeerDetalleTicket(empresa->bd(), AjustesCifrasEmpresa(), 999);
    EXPECT_EQ(d.fecha, kNoExiste);
    EXPECT_EQ(d.formaPago1, kNoExiste);
    EXPECT_EQ(d.formaPago2, kNoExiste);
    EXPECT_EQ(d.entrega1, "0,00");
    EXPECT_EQ(d.entrega2, "");
    EXPECT_EQ(d.total, "0,00");
    EXPECT_EQ(d.cambio, "");
    EXPECT_TRUE(d.lineas.empty());
}

} // namespace
} // namespace pruebas
