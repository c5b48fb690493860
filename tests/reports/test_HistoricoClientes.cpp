// A customer's ticket history without its window: the rows of every line,
// newest first, with lines whose article or family is missing, read block by
// block as they are asked for, the summary of what the lines charged, reads
// that fail, and the detail of a ticket with its payments, change and lines.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModClaves.h"
#include "core/Reloj.h"
#include "printing/modImportes.h"
#include "reports/HistoricoClientes.h"

#include <QCoreApplication>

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
    void cargar(ModeloHistoricoClientes& m, int cliente = 12)
    {
        m.Cargar(empresa->bd(), AjustesCifrasEmpresa(), cliente, Hoy());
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
    cargar(m);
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
    ModeloHistoricoClientes m;
    cargar(m);
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.Texto(2), "20-03-2025 - Historico            - Resumen                        -       37,00");
}

TEST_F(Historico, SinLineasNiFilasNiResumen)
{
    tickets();
    // A ticket of the customer without lines gives no row either.
    ticket(103, 0, QDate(2025, 3, 16), {});
    ModeloHistoricoClientes m;
    cargar(m, 0);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.NumeroTicket(0), std::nullopt);
    EXPECT_EQ(m.Suma(), std::nullopt);
}

TEST_F(Historico, UnPrecioMasLargoQueSuSitioSeEscribeEntero)
{
    ticket(300, 12, QDate(2025, 3, 1), {{"CORTE", "Lote", 1, 12345678.5, 0}});
    ModeloHistoricoClientes m;
    cargar(m);
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.Texto(0), "01-03-2025 - Cortes               - Lote                           - 12.345.678,50");
}

// Customer 12's 150 tickets, 300 lines, six blocks of rows: ticket n is of
// the day (7 n mod 50) after 1 January 2024, so that the date order is not
// the number order and most days have three tickets; it has 1 + n mod 3
// lines, the first of article CORTE (family "Cortes"), the second a
// free-text line, the third of CHAMPU (its family gone). Another customer's
// ticket lies among them on each day.
class HistoricoLargo : public Historico {
protected:
    static constexpr int kTickets = 150;
    static QDate fecha(int n) { return QDate(2024, 1, 1).addDays((7 * n) % 50); }
    static int lineas(int n) { return 1 + n % 3; }
    static QString descripcion(int n, int l) { return QStringLiteral("Ticket %1 linea %2").arg(n).arg(l); }
    void SetUp() override
    {
        Historico::SetUp();
        empresa->bd().Transaccion([&] {
            static const char* const articulos[] = {"CORTE", "LIBRE", "CHAMPU"};
            for (int n = 1; n <= kTickets; ++n) {
                std::vector<QByteArray> textos;
                std::vector<Linea> ls;
                for (int l = 1; l <= lineas(n); ++l)
                    textos.push_back(descripcion(n, l).toUtf8());
                for (int l = 1; l <= lineas(n); ++l)
                    ls.push_back({articulos[l - 1], textos[size_t(l - 1)].constData(), 1, double(n), 0});
                ticket(n, 12, fecha(n), ls);
            }
            for (int d = 0; d < 50; ++d)
                ticket(1000 + d, 1, QDate(2024, 1, 1).addDays(d), {{"CORTE", "De otro cliente", 1, 99, 0}});
        });
    }
    // The rows in the list's order: the days from the last back, on each
    // day its tickets from the highest number down, each ticket's lines in
    // their order; as (ticket, line).
    static std::vector<std::pair<int, int>> esperadas()
    {
        std::vector<std::pair<int, int>> r;
        for (int d = 49; d >= 0; --d)
            for (int n = kTickets; n >= 1; --n)
                if ((7 * n) % 50 == d)
                    for (int l = 1; l <= lineas(n); ++l)
                        r.emplace_back(n, l);
        return r;
    }
    // Rows 0 to hasta − 1 are the lines expected there, each with its ticket.
    static void comprobarFilas(const ModeloHistoricoClientes& m, const std::vector<std::pair<int, int>>& e, int hasta)
    {
        static const char* const familias[] = {"Cortes", "", ""};
        for (int f = 0; f < hasta; ++f) {
            const auto [n, l] = e[size_t(f)];
            const QString t = m.Texto(f);
            SCOPED_TRACE(QStringLiteral("row %1: %2").arg(f).arg(t).toStdString());
            ASSERT_EQ(t.size(), 80);
            EXPECT_EQ(t.left(10), fecha(n).toString("dd-MM-yyyy"));
            EXPECT_EQ(t.mid(13, 20).trimmed(), QString::fromLatin1(familias[l - 1]));
            EXPECT_EQ(t.mid(36, 30).trimmed(), descripcion(n, l));
            EXPECT_EQ(t.right(11).trimmed(), QStringLiteral("%1,00").arg(n));
            EXPECT_EQ(m.NumeroTicket(f), n);
        }
    }
    // Lets the window's wait go by until the list is complete or emptied.
    static void esperarCarga(const ModeloHistoricoClientes& m)
    {
        for (int i = 0; i < 1000 && !m.Completo() && m.rowCount() > 0; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(HistoricoLargo, AbreSinLeerTextosYLeeCadaBloqueEnSuOrden)
{
    ModeloHistoricoClientes m;
    cargar(m);
    // 150 tickets + 50 × (0 + 1 + 2) extra lines = 300 lines, and the summary.
    const std::vector<std::pair<int, int>> e = esperadas();
    ASSERT_EQ(e.size(), 300u);
    ASSERT_EQ(m.rowCount(), 301);
    EXPECT_EQ(m.FilasLeidas(), 0);
    // A click far down names its ticket without reading any text.
    EXPECT_EQ(m.NumeroTicket(299), e[299].first);
    EXPECT_EQ(m.FilasLeidas(), 0);
    // A row in the middle reads its block alone.
    m.Texto(175);
    EXPECT_EQ(m.FilasLeidas(), 50);

    comprobarFilas(m, e, 300);
    EXPECT_EQ(m.FilasLeidas(), 300);
    // Every line's price counts, whatever its article: each ticket n has
    // 1 + n mod 3 lines of n each; Σ n (1..150) = 11.325, and the extra
    // lines: Σ n with n mod 3 = 1 (1, 4, …, 148: 50 of them, 3.725) once and
    // Σ n with n mod 3 = 2 (2, 5, …, 149: 3.775) twice, 11.325 + 3.725 +
    // 7.550 = 22.600.
    EXPECT_EQ(m.Texto(300), "20-03-2025 - Historico            - Resumen                        -   22.600,00");
}

TEST_F(HistoricoLargo, ConMuchosTicketsMuestraLosPrimerosYCuentaElRestoPorTramos)
{
    // Counted 40 tickets at a time: 40, 40, 40 and the last 30.
    ModeloHistoricoClientes m;
    m.FijarTramos(10, 40);
    cargar(m);
    const std::vector<std::pair<int, int>> e = esperadas();
    // At once: the lines of the 50 newest tickets, the first 50 of them.
    EXPECT_FALSE(m.Completo());
    ASSERT_EQ(m.rowCount(), 50);
    comprobarFilas(m, e, 50);
    EXPECT_EQ(m.Suma(), std::nullopt);
    esperarCarga(m);
    ASSERT_TRUE(m.Completo());
    ASSERT_EQ(m.rowCount(), 301);
    comprobarFilas(m, e, 300);
    // The same sum as when counted at once.
    EXPECT_EQ(m.Texto(300), "20-03-2025 - Historico            - Resumen                        -   22.600,00");
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(HistoricoLargo, UnTramoQueNoSeLeeLoDiceYVaciaLaLista)
{
    ModeloHistoricoClientes m;
    m.FijarTramos(10, 40);
    cargar(m);
    ASSERT_EQ(m.rowCount(), 50);
    RenombrarTabla(empresa->bd(), empresa->ruta("01.MDB"), "Lineas Tickets de Venta", "Lineas fuera");
    dialogos().responder(Respuesta::Aceptar);
    esperarCarga(m);
    // Told, and no list that stops short of the customer's lines.
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith("Se ha producido el error"));
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(m.Completo());
}

// One line each, of ticket 500 (whose currency the case names), worked by
// the rules of a line: the price rounded to the currency's decimals first,
// then × quantity, less the discount, rounded to those decimals; a peseta
// line converted to euros after.
struct CasoSuma {
    const char* nombre;
    int moneda;
    double cantidad, precio, descuento;
    double suma;
};

class SumaHistorico : public Historico, public ::testing::WithParamInterface<CasoSuma> {};

TEST_P(SumaHistorico, ElResumenSumaLoQueCobraElMotor)
{
    const CasoSuma& c = GetParam();
    // Beside each case a plain line of 10 euros in another ticket.
    ticket(499, 12, QDate(2025, 3, 1), {{"CORTE", "Corte", 1, 10, 0}});
    ticket(500, 12, QDate(2025, 3, 2), {{"CORTE", "Caso", c.cantidad, c.precio, c.descuento}}, {{"Moneda", c.moneda}});
    ModeloHistoricoClientes m;
    cargar(m);
    ASSERT_TRUE(m.Suma().has_value());
    EXPECT_NEAR(*m.Suma(), 10 + c.suma, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SumaHistorico,
    ::testing::Values(
        // 3,333 → 3,33; × 3 = 9,99; less 12,5 % (1,24875) = 8,74125 → 8,74.
        CasoSuma{"PrecioYDescuentoRedondeados", 2, 3, 3.333, 12.5, 8.74},
        // Half a cent rounds up: 2,345 → 2,35.
        CasoSuma{"MedioCentimoSube", 2, 1, 2.345, 0, 2.35},
        // A return: −1 × 10 less 10 % = −9.
        CasoSuma{"UnaDevolucionResta", 2, -1, 10, 10, -9},
        // 1.000,4 pesetas → 1.000 (no decimals); less 7 % = 930 pesetas;
        // 930 / 166,386 = 5,589412570769… euros, not rounded again.
        CasoSuma{"PesetasEnEuros", 1, 1, 1000.4, 7, 930 / 166.386}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Historico, UnaLecturaQueFallaSeDiceYNoDejaFilasCortasNiSumaCero)
{
    tickets();
    const QString fichero = empresa->ruta("01.MDB");
    // The list cannot open: the caller is told, the rows are none.
    ModeloHistoricoClientes m;
    RenombrarTabla(empresa->bd(), fichero, "Cabecera Tickets de Venta", "Cabecera fuera");
    EXPECT_ANY_THROW(cargar(m));
    EXPECT_EQ(m.rowCount(), 0);
    RenombrarTabla(empresa->bd(), fichero, "Cabecera fuera", "Cabecera Tickets de Venta");

    // Open, and then the texts cannot be read: every row stays, blank, the
    // reason told once however many rows are asked for; read once they can be.
    cargar(m);
    ASSERT_EQ(m.rowCount(), 5);
    RenombrarTabla(empresa->bd(), fichero, "Familias", "Familias fuera");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(m.Texto(0), "");
    EXPECT_EQ(m.Texto(3), "");
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith("Se ha producido el error"));
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(m.NumeroTicket(3), 100);
    RenombrarTabla(empresa->bd(), fichero, "Familias fuera", "Familias");
    EXPECT_EQ(m.Texto(0), "14-03-2025 - Cortes               - Corte caballero                -        5,00");

    // Nor can the amounts: the summary shows no figure rather than a zero.
    RenombrarTabla(empresa->bd(), fichero, "Lineas Tickets de Venta", "Lineas fuera");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(m.Suma(), std::nullopt);
    EXPECT_EQ(m.Texto(4), "20-03-2025 - Historico            - Resumen                        -            ");
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    RenombrarTabla(empresa->bd(), fichero, "Lineas fuera", "Lineas Tickets de Venta");
    EXPECT_EQ(m.Texto(4), "20-03-2025 - Historico            - Resumen                        -       33,70");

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
