// The daily, monthly and annual sales summary worked out by hand: a day's
// ticket with a split payment and invoices with a retention, the month and
// the year around it (31 December in, 1 January of the next year out),
// the delivery-note reference lines with and without "Omitir", the profit
// percentage of a zero base, the sales notes' own block, and the print copy.

#include "ApoyoListados.h"

#include "platform/dao/Dao.h"
#include "reports/ParteDiario.h"
#include "schema/ClasesDocumento.h"

using namespace brv;

namespace {

struct LineaParte {
    const char* articulo;
    double cantidad, precio, iva;
    double coste = 0;
    double descuento = 0;
    double re = 0;
};

class ParteDiarioPrueba : public pruebas::ConListados {
protected:
    const QDate dia{2024, 3, 15};

    void documento(const QString& clase, int numero, const QDate& fecha, const std::vector<LineaParte>& lineas,
                   QVariantMap cabecera = {})
    {
        cabecera.insert("Numero", numero);
        cabecera.insert("Fecha", fecha);
        empresa->insertar(CabeceraDocumento(clase), cabecera);
        int n = 1;
        for (const LineaParte& l : lineas)
            empresa->insertar(LineaDocumento(clase), {{"Numero", numero},     {"Linea", n++},
                                                      {"Articulo", l.articulo}, {"Cantidad", l.cantidad},
                                                      {"Precio", l.precio},   {"IVA", l.iva},
                                                      {"RE", l.re},           {"Coste", l.coste},
                                                      {"Descuento", l.descuento}});
    }
    const CifrasClaseParte& clase(const std::vector<CifrasClaseParte>& v, const char* titulo)
    {
        for (const CifrasClaseParte& c : v)
            if (c.titulo == QLatin1String(titulo))
                return c;
        ADD_FAILURE() << titulo;
        return v.front();
    }
    static QStringList textos(const CifrasClaseParte& c, PeriodoParte p)
    {
        const std::array<QString, 6> t = TextosPeriodo(c, p);
        return QStringList(t.begin(), t.end());
    }
};

TEST_F(ParteDiarioPrueba, TheDaysTicketsAndInvoicesTheirMonthAndTheirYear)
{
    // The headers of this company keep a retention.
    dao::Field retencion;
    retencion.Name = QStringLiteral("Retencion");
    retencion.Type = dao::dbSingle;
    empresa->bd().AppendField(QStringLiteral("Cabecera Facturas de Venta"), retencion);

    // Ticket of the day, paid part in cash and part by card: 2 × 12,10 at
    // 21 % is 24,20 charged, base 20,00, cost 2 × 3,00.
    documento("Tickets de Venta", 1, dia, {{"CORTE", 2, 12.10, 21, 3}},
              {{"FormaPago1", "Efectivo"}, {"Entrega1", 10}, {"FormaPago2", "Tarjeta"}, {"Entrega2", 14.20}});
    // Invoice of the day: base 100, VAT 21, retention 15: 121 − 15 = 106,00; cost 40.
    documento("Facturas de Venta", 1, dia, {{"TINTE", 1, 100, 21, 40}}, {{"Retencion", 15}});
    // Same month: 1 × 50 at 21 % = 60,50. Same year, 31 December: 1 × 10 at 0 %.
    documento("Facturas de Venta", 2, QDate(2024, 3, 2), {{"TINTE", 1, 50, 21}});
    documento("Facturas de Venta", 3, QDate(2024, 12, 31), {{"BONO", 1, 10, 0}});
    // Other years.
    documento("Facturas de Venta", 4, QDate(2025, 1, 1), {{"BONO", 1, 999, 0}});
    documento("Facturas de Venta", 5, QDate(2023, 12, 31), {{"BONO", 1, 999, 0}});
    // A document without lines counts and adds nothing.
    documento("Presupuestos de Venta", 1, QDate(2024, 3, 1), {});

    const std::vector<CifrasClaseParte> v = CalcularParteDiario(empresa->bd(), dia, false);
    const CifrasClaseParte& facturas = clase(v, "Facturas");
    EXPECT_EQ(textos(facturas, kDia), QStringList({"1", "106,00", "100,00", "40,00", "60,00", "60,00%"}));
    EXPECT_EQ(textos(facturas, kMes), QStringList({"2", "166,50", "150,00", "40,00", "110,00", "73,33%"}));
    EXPECT_EQ(textos(facturas, kAnyo), QStringList({"3", "176,50", "160,00", "40,00", "120,00", "75,00%"}));
    const CifrasClaseParte& tickets = clase(v, "Tickets");
    for (PeriodoParte p : {kDia, kMes, kAnyo})
        EXPECT_EQ(textos(tickets, p), QStringList({"1", "24,20", "20,00", "6,00", "14,00", "70,00%"}));
    const CifrasClaseParte& presupuestos = clase(v, "Presupuestos");
    EXPECT_EQ(textos(presupuestos, kDia), QStringList({"0", "0,00", "0,00", "", "", ""}));
    EXPECT_EQ(textos(presupuestos, kMes), QStringList({"1", "0,00", "0,00", "", "", ""}));
    // No base: no percentage to show.
    EXPECT_EQ(textos(clase(v, "Albaranes"), kAnyo), QStringList({"0", "0,00", "0,00", "0,00", "0,00", ""}));
}

TEST_F(ParteDiarioPrueba, DeliveryNoteReferenceLinesWithAndWithoutOmitir)
{
    // Delivery note 12: 2 × 50 at 21 %, cost 20 each. Under the invoice's
    // 10 % prompt-payment discount: base 90,00, with VAT 108,90, cost 40,00.
    documento("Albaranes de Venta", 12, QDate(2023, 6, 1), {{"CORTE", 2, 50, 21, 20}});
    struct Caso {
        const char* articulo;
        double precio;
        bool omitir;
        const char *cantidades, *bases, *costes;
    };
    const Caso casos[] = {
        {"ALBARAN 12", 0, false, "108,90", "90,00", "40,00"},
        {"ALBARA12", 0, false, "108,90", "90,00", "40,00"},
        // Counted as an ordinary line: its own 1 × 5,00 cost only.
        {"ALBARAN 12", 0, true, "0,00", "0,00", "5,00"},
        {"Albaran 12", 0, false, "0,00", "0,00", "5,00"},
        // With a price it is an ordinary line: 1 × 30 less 10 %, at 21 %.
        {"ALBARAN 12", 30, false, "32,67", "27,00", "5,00"},
        // A number that names no delivery note, or no number: nothing at all.
        {"ALBARAN 77", 0, false, "0,00", "0,00", "0,00"},
        {"ALBARAN X", 0, false, "0,00", "0,00", "0,00"},
    };
    int numero = 1;
    for (const Caso& c : casos) {
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Facturas de Venta]"));
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas Facturas de Venta]"));
        documento("Facturas de Venta", numero++, dia, {{c.articulo, 1, c.precio, 21, 5}}, {{"Descuento PP", 10}});
        const std::vector<CifrasClaseParte> v = CalcularParteDiario(empresa->bd(), dia, c.omitir);
        const QStringList t = textos(clase(v, "Facturas"), kDia);
        EXPECT_EQ(t.mid(1, 3), QStringList({c.cantidades, c.bases, c.costes})) << c.articulo << " " << c.omitir;
    }
}

TEST_F(ParteDiarioPrueba, SalesNotesHaveTheirOwnBlock)
{
    documento("Notas de Venta", 1, dia, {{"CORTE", 1, 20, 21, 5}});
    const std::vector<CifrasClaseParte> v = CalcularParteDiario(empresa->bd(), dia, false);
    EXPECT_EQ(textos(clase(v, "Notas"), kDia), QStringList({"1", "24,20", "20,00", "5,00", "15,00", "75,00%"}));
    EXPECT_EQ(textos(clase(v, "Facturas"), kDia)[0], QStringLiteral("0"));
}

TEST_F(ParteDiarioPrueba, ALossShowsANegativePercentage)
{
    documento("Albaranes de Venta", 1, dia, {{"CORTE", 1, 10, 21, 15}});
    const std::vector<CifrasClaseParte> v = CalcularParteDiario(empresa->bd(), dia, false);
    EXPECT_EQ(textos(clase(v, "Albaranes"), kDia), QStringList({"1", "12,10", "10,00", "15,00", "-5,00", "-50,00%"}));
    EXPECT_EQ(formato(1234567.891, false), QStringLiteral("1.234.567,89"));
}

TEST_F(ParteDiarioPrueba, ThePrintCopyHoldsWhatTheBoxesShow)
{
    documento("Tickets de Venta", 1, dia, {{"CORTE", 2, 12.10, 21, 3}});
    const QList<QStringList> g = CargarRejillaParte(CalcularParteDiario(empresa->bd(), dia, false));
    ASSERT_EQ(g.size(), 25);
    EXPECT_EQ(g[0], QStringList({"PARTE DIARIO", "Cantidad", "Cantidades", "Bases Imponibles", "Costes", "Beneficios",
                                 "%Ben."}));
    EXPECT_EQ(g[1], QStringList({"Presupuestos", "", "", "", "", "", ""}));
    EXPECT_EQ(g[2], QStringList({"Dia:", "0", "0,00", "0,00", "", "", ""}));
    EXPECT_EQ(g[17], QStringList({"Tickets", "", "", "", "", "", ""}));
    EXPECT_EQ(g[18], QStringList({"Dia:", "1", "24,20", "20,00", "6,00", "14,00", "70,00%"}));
    EXPECT_EQ(g[20][0], QStringLiteral("Año:"));
    EXPECT_EQ(g[21][0], QStringLiteral("Notas"));
}

} // namespace
