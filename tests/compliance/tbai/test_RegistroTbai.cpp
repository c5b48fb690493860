// The record of a stored ticket or invoice built from the company, the
// header, the lines and the totals engine; the chaining kept in the record
// store; and the refusals that keep a record from being issued.

#include "apoyo/Azar.h"
#include "ApoyoTbai.h"
#include "apoyo/FacturasCalculadas.h"
#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/tbai/RegistroTbai.h"
#include "platform/Errores.h"
#include "platform/firma/LibreriaFirma.h"
#include "platform/settings/Configuracion.h"
#include "schema/ClasesDocumento.h"
#include "printing/ImprimirDocumento.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

using namespace brv;
using pruebas::ConEmpresaTbai;

namespace {

// Fixture for the whole suite. Each test stores documents in the company that ConEmpresaTbai
// prepares, then either builds a record with construir or issues one with emitir. The two differ
// in reach: construir takes the link to the record before as an argument, while emitir goes
// through the store, which finds that link itself.
class RegistroTbai : public ConEmpresaTbai {
protected:
    // The base SetUp has to run first, because the two customers go into the company it leaves in
    // empresa. The two rate tables are read in parallel by position, so 21 pairs with 5,2, 10 with
    // 1,4 and 4 with 0,5; moving a rate in one table without the other breaks every surcharge
    // expectation.
    void SetUp() override
    {
        ConEmpresaTbai::SetUp();
        importes.TiposIVA = {0, 21, 10, 4, 0};
        importes.TiposRecargo = {0, 5.2, 1.4, 0.5, 0};
        // The NIF is stored with a hyphen and a lower-case letter on purpose: the record must
        // carry it as 12345678Z. Customer 26 has no NIF and serves the refusal of an invoice to
        // such a customer.
        empresa->insertar("Clientes", {{"Codigo", 25}, {"Razon Social", "Ane Goñi"}, {"NIF", "12345678-z"}});
        empresa->insertar("Clientes", {{"Codigo", 26}, {"Razon Social", "Sin NIF"}});
    }

    // Ticket FS24/n of 15-03-2024 at 09:15:07: one line 2 × 12,25.
    void ticket(qint32 numero, qint32 numeroE)
    {
        // Numero is the internal key used to find the document, SerieE and NumeroE are the legal
        // number printed in the record. The time of day sits in a column of its own, on the date
        // 30-12-1899 that stands for day zero, so only its time part counts.
        documento(kClaseTicketsTbai, numero,
                  {{"SerieE", "FS24"}, {"NumeroE", numeroE}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
                   {"Hora", QDateTime(QDate(1899, 12, 30), QTime(9, 15, 7))}},
                  {{"CORTE", "Corte señora", 2, 12.25, 21}});
    }
    // Invoice F24/n for customer 25: 2 × 50 at 21 % with 5,2 % surcharge and 1 × 30 at 10 %.
    void factura(qint32 numero, qint32 numeroE, const QVariant& cliente = 25)
    {
        // No Hora is stored for an invoice, so its record takes the hour from the moment passed by
        // the caller, 11:22:33 in construir and emitir. The customer is a parameter so that tests
        // can store 0, 99 or 26 and expect a refusal. The last three figures of the first line are
        // VAT, discount and surcharge, in that order.
        documento(kClaseFacturasTbai, numero,
                  {{"SerieE", "F24"}, {"NumeroE", numeroE}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
                   {"Cliente", cliente}, {"Razon Social", "Ane Goñi & Hijas"}, {"Codigo Postal", "20001"},
                   {"Domicilio", "Kale Nagusia 3"}},
                  {{"CHAMPU", "Champú <suave>", 2, 50, 21, 0, 5.2}, {"PEINE", "Peine", 1, 30, 10}});
    }

    // Builds without signing or storing a record, at a fixed moment so that expected hours can be
    // written down. The settings are read again at each call, so a test may change one and see it
    // in the next build. With the default link the record is built as the first of its chain.
    RegistroConstruido construir(const QString& clase, qint32 numero, const EnlaceTbai& anterior = {})
    {
        return ConstruirRegistroTbai(empresa->bd(), AjustesTbai::Leer(), importes,
                                     {clase, numero, QDateTime(QDate(2024, 3, 15), QTime(11, 22, 33)), anterior});
    }
    // A path that does not exist gives "<falta>" instead of an empty text, so an expectation of ""
    // proves that the element is there and is empty.
    static QString en(const RegistroConstruido& r, const QString& ruta)
    {
        const xml::NodoXml n = r.documento.raiz().ruta(ruta);
        return n ? n.texto() : QStringLiteral("<falta>");
    }

    // Issues the record of a document in a transaction, with the company's certificate.
    RegistroTbaiGuardado emitir(const QString& clase, qint32 numero)
    {
        // The context only holds a pointer to the certificate, so the certificate must stay alive
        // until the transaction has ended. All records issued through here carry the same moment,
        // hence a test of the chain cannot be satisfied by ordering records by their time.
        const firma::Certificado c = firma::AbrirCertificado(certificado, kClave);
        const ContextoEmisionTbai contexto{AjustesTbai::Leer(), importes, &c,
                                           QDateTime(QDate(2024, 3, 15), QTime(11, 22, 33))};
        return empresa->bd().Transaccion([&] { return EmitirRegistroTbai(empresa->bd(), clase, numero, contexto); });
    }

    // Used both by construir and by the issuing contexts; a record built with one set of rates and
    // issued with another would not be comparable.
    AjustesImportes importes;
};

TEST_F(RegistroTbai, ATicketOfSeriesFS24IsASimplifiedInvoiceOfItsOwnTime)
{
    // Internal number 7 and legal number 15 differ on purpose, so a record that wrote the internal
    // number as NumFactura would fail.
    ticket(7, 15);
    const RegistroConstruido r = construir(kClaseTicketsTbai, 7);
    EXPECT_EQ(r.serie, QStringLiteral("FS24"));
    EXPECT_EQ(r.numeroE, 15);
    const xml::NodoXml raiz = r.documento.raiz();
    EXPECT_EQ(raiz.nombreLocal(), QStringLiteral("TicketBai"));
    EXPECT_EQ(raiz.uriEspacio(), QStringLiteral("urn:ticketbai:emision"));
    // Ticket prices include VAT, so the unit amount is worked back: 12,25 / 1,21 = 10,12396694 to
    // eight decimals, while the line total stays at the 24,50 paid. The line description loses its
    // ñ ("Corte seora"), whereas the company's name and activity keep their accents.
    const struct {
        const char* ruta;
        const char* esperado;
    } casos[] = {
        {"Cabecera/IDVersionTBAI", "1.2"},
        {"Sujetos/Emisor/NIF", "B12345678"},
        {"Sujetos/Emisor/ApellidosNombreRazonSocial", "Peluquería Centro S.L."},
        {"Sujetos/EmitidaPorTercerosODestinatario", "N"},
        {"Factura/CabeceraFactura/SerieFactura", "FS24"},
        {"Factura/CabeceraFactura/NumFactura", "15"},
        {"Factura/CabeceraFactura/FechaExpedicionFactura", "15-03-2024"},
        {"Factura/CabeceraFactura/HoraExpedicionFactura", "09:15:07"},
        {"Factura/CabeceraFactura/FacturaSimplificada", "S"},
        {"Factura/DatosFactura/DescripcionFactura", "Peluquería y estética"},
        {"Factura/DatosFactura/DetallesFactura/IDDetalleFactura/DescripcionDetalle", "Corte seora"},
        {"Factura/DatosFactura/DetallesFactura/IDDetalleFactura/ImporteUnitario", "10.12396694"},
        {"Factura/DatosFactura/DetallesFactura/IDDetalleFactura/ImporteTotal", "24.50"},
        {"Factura/DatosFactura/ImporteTotalFactura", "24.50"},
        {"Factura/DatosFactura/Claves/IDClave/ClaveRegimenIvaOpTrascendencia", "01"},
        // 24,50 with VAT: base 20,25, VAT 4,25 (hand-worked: 24.50 / 1.21 = 20.2479...).
        {"Factura/TipoDesglose/DesgloseFactura/Sujeta/NoExenta/DetalleNoExenta/TipoNoExenta", "S1"},
        {"Factura/TipoDesglose/DesgloseFactura/Sujeta/NoExenta/DetalleNoExenta/DesgloseIVA/DetalleIVA/BaseImponible",
         "20.25"},
        {"Factura/TipoDesglose/DesgloseFactura/Sujeta/NoExenta/DetalleNoExenta/DesgloseIVA/DetalleIVA/TipoImpositivo",
         "21"},
        {"Factura/TipoDesglose/DesgloseFactura/Sujeta/NoExenta/DetalleNoExenta/DesgloseIVA/DetalleIVA/CuotaImpuesto",
         "4.25"},
        {"HuellaTBAI/Software/LicenciaTBAI", "TBAIARbrinvaloto0001"},
        {"HuellaTBAI/Software/EntidadDesarrolladora/NIF", "A01234567"},
        {"HuellaTBAI/Software/Nombre", "Brinvaloto"},
        {"HuellaTBAI/Software/Version", "1.0.0"},
    };
    // The trace names the path, since every case fails on the same line. Expected values go
    // through UTF-8 because some hold accents; the paths are plain ASCII.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta);
        EXPECT_EQ(en(r, QString::fromLatin1(c.ruta)), QString::fromUtf8(c.esperado));
    }
    // A simplified invoice names no recipient, and construir was given an empty link, so neither
    // block may appear at all.
    EXPECT_FALSE(raiz.ruta(QStringLiteral("Sujetos/Destinatarios")));
    EXPECT_FALSE(raiz.ruta(QStringLiteral("HuellaTBAI/EncadenamientoFacturaAnterior")));
    EXPECT_FALSE(raiz.ruta(QStringLiteral("HuellaTBAI/NumSerieDispositivo")));
    // The first record of the store: the header keeps the mark of no record before.
    EXPECT_EQ(valor("SELECT [SignatureValueFirmaFacturaAnterior] FROM [Cabecera Tickets de Venta] WHERE [Numero]=7")
                  .toString(),
              QStringLiteral("Singnature"));
    // Texts are escaped by the writer, not changed.
    EXPECT_TRUE(r.documento.texto().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST_F(RegistroTbai, AnInvoiceNamesItsRecipientAndPairsEachSurchargeWithItsRate)
{
    // The 10 % line comes first, so the surcharge slot (5,2) is not in the
    // place of its VAT slot (21): the pair comes from the company's table.
    documento(kClaseFacturasTbai, 9,
              {{"SerieE", "F24"}, {"NumeroE", 3}, {"Fecha", QDateTime(QDate(2024, 3, 5), QTime())}, {"Cliente", 25},
               {"Razon Social", "Ane Goñi & Hijas"}, {"Codigo Postal", "20001"}, {"Domicilio", "Kale Nagusia 3"},
               {"Descuento PP", 0}},
              {{"PEINE", "Peine", 1, 30, 10}, {"CHAMPU", "Champú <suave>", 2, 50, 21, 0, 5.2}});
    const RegistroConstruido r = construir(kClaseFacturasTbai, 9);
    // The NIF comes from the customer's row in normal form, while name, postcode and address are
    // those kept on the invoice header: the customer is stored as "Ane Goñi" and the record says
    // "Ane Goñi & Hijas".
    const struct {
        const char* ruta;
        const char* esperado;
    } casos[] = {
        {"Sujetos/Destinatarios/IDDestinatario/NIF", "12345678Z"},
        {"Sujetos/Destinatarios/IDDestinatario/ApellidosNombreRazonSocial", "Ane Goñi & Hijas"},
        {"Sujetos/Destinatarios/IDDestinatario/CodigoPostal", "20001"},
        {"Sujetos/Destinatarios/IDDestinatario/Direccion", "Kale Nagusia 3"},
        {"Factura/CabeceraFactura/FechaExpedicionFactura", "05-03-2024"},
        {"Factura/CabeceraFactura/HoraExpedicionFactura", "11:22:33"},
        {"Factura/CabeceraFactura/FacturaSimplificada", "N"},
        // 30 + 3 + 100 + 21 + 5,20
        {"Factura/DatosFactura/ImporteTotalFactura", "159.20"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta);
        EXPECT_EQ(en(r, QString::fromLatin1(c.ruta)), QString::fromUtf8(c.esperado));
    }
    // A ticket's record carries this element with "N"; an invoice's record leaves it out.
    EXPECT_FALSE(r.documento.raiz().ruta(QStringLiteral("Sujetos/EmitidaPorTercerosODestinatario")));
    // Each row is flattened to "name=value" pairs and the rows are joined, so a single comparison
    // checks the order of the rows, the order of the elements inside them, and that the 10 % row
    // has no surcharge elements.
    QStringList tramos;
    for (const xml::NodoXml& d : r.documento.porNombreLocal(QStringLiteral("DetalleIVA"))) {
        QStringList campos;
        for (const xml::NodoXml& c : d.hijos())
            campos << c.nombreLocal() + QLatin1Char('=') + c.texto();
        tramos << campos.join(QLatin1Char(' '));
    }
    EXPECT_EQ(tramos.join(QStringLiteral(" | ")).toStdString(),
              "BaseImponible=30.00 TipoImpositivo=10 CuotaImpuesto=3.00 | "
              "BaseImponible=100.00 TipoImpositivo=21 CuotaImpuesto=21.00 "
              "TipoRecargoEquivalencia=5.20 CuotaRecargoEquivalencia=5.20");
    // In a line description the ú and the angle brackets are dropped, so "Champú <suave>" becomes
    // "Champ suave". The customer's name is kept whole and its ampersand is escaped.
    EXPECT_TRUE(r.documento.texto().contains("Champ suave"));
    EXPECT_TRUE(r.documento.texto().contains("Ane Goñi &amp; Hijas"));
}

TEST_F(RegistroTbai, TheBreakdownAndTotalAreThePrintedRowsOfTheInvoice)
{
    // Each base, VAT and surcharge as the invoice prints it; charges and
    // carriage are in no VAT base, so the total of an invoice with carriage
    // is above its breakdown by that amount.
    qint32 numero = 500;
    // The loop stores each worked invoice, builds its record and compares it row by row with the
    // worked figures, which are in cents. The number is raised before use, so the first invoice is
    // 501, and it serves as both internal and legal number.
    for (const pruebas::FacturaCalculada& f : pruebas::FacturasCalculadas()) {
        SCOPED_TRACE(f.nombre);
        ++numero;
        std::vector<Linea> lineas;
        for (const pruebas::LineaCalculada& l : f.lineas)
            lineas.push_back({QString::fromUtf8(l.articulo), QString::fromUtf8(l.descripcion), l.cantidad, l.precio,
                              l.iva, l.descuento, l.re});
        documento(kClaseFacturasTbai, numero,
                  {{"SerieE", "F24"}, {"NumeroE", numero}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
                   {"Cliente", 25}, {"Razon Social", "Ane Goñi"}, {"Descuento PP", f.descuentoPP},
                   {"Gastos", f.gastos}, {"Portes", f.portes}},
                  lineas);
        const RegistroConstruido r = construir(kClaseFacturasTbai, numero);
        const QList<xml::NodoXml> tramos = r.documento.porNombreLocal(QStringLiteral("DetalleIVA"));
        // This must stop the test and not just report: the loop below indexes the record's rows by
        // the position of the expected ones and would run past the end if there were fewer.
        ASSERT_EQ(size_t(tramos.size()), f.filas.size());
        long long filas = 0;
        for (size_t k = 0; k < f.filas.size(); ++k) {
            const pruebas::FilaCalculada& e = f.filas[k];
            const xml::NodoXml& t = tramos[qsizetype(k)];
            EXPECT_EQ(t.hijo(QStringLiteral("TipoImpositivo")).texto(), TextoTipoTbai(e.tipoIva));
            EXPECT_EQ(pruebas::Centimos(t.hijo(QStringLiteral("BaseImponible")).texto()), e.base);
            EXPECT_EQ(pruebas::Centimos(t.hijo(QStringLiteral("CuotaImpuesto")).texto()), e.iva);
            const xml::NodoXml re = t.hijo(QStringLiteral("CuotaRecargoEquivalencia"));
            // A row without surcharge has no such element, which counts as 0 and has to match an
            // expected surcharge of 0.
            EXPECT_EQ(re ? pruebas::Centimos(re.texto()) : 0, e.re);
            filas += e.base + e.iva + e.re;
        }
        EXPECT_EQ(pruebas::Centimos(en(r, "Factura/DatosFactura/ImporteTotalFactura")), f.total);
        // Charges and carriage are added to the total but to no row. With 6,00 of carriage and no
        // charges, the total must exceed the sum of the rows by 600 cents.
        EXPECT_EQ(f.total - filas, pruebas::Centimos(f.gastos + f.portes));
    }
}

TEST_F(RegistroTbai, TheRowsOfADiscountedTicketsRecordAreItsPrintedRowsAndMakeWhatWasPaid)
{
    // Tickets with line discounts and a ticket discount at the three rates,
    // some with surcharge: every DetalleIVA's base, VAT and surcharge are the
    // row the ticket prints, and the rows add up to ImporteTotalFactura, the
    // total the ticket prints, in cents.
    const struct {
        // The same pairs of VAT and surcharge as in the fixture's rate tables. This array and the
        // two below are indexed with azar(3) and azar(5), so adding an entry means changing that
        // argument too.
        double iva, re;
    } pares[] = {{21, 5.2}, {10, 1.4}, {4, 0.5}};
    const double descuentos[] = {0, 5, 12.5, 15, 33};
    const double prontoPago[] = {0, 3, 5, 7.5, 10};
    pruebas::Azar azar(106);
    pruebas::FijarEurosYPesetas();
    // Reads one field of the ticket's printed footer by its name. The printed side is thus
    // computed by the printing code from the stored ticket, and the record is compared with that
    // instead of with figures worked in the test.
    const auto pie = [](qint32 numero, const QString& campo) {
        return TextoCampoPie(kClaseTicketsTbai, numero, campo, false);
    };
    for (qint32 numero = 700; numero < 820; ++numero) {
        SCOPED_TRACE(numero);
        // Drawn once per ticket, so either all its lines carry the surcharge that matches their
        // VAT or none does.
        const bool recargo = azar(4) == 0;
        std::vector<Linea> lineas;
        // One to four lines, each of 1 to 3 units at a price from 0,01 to 60,00: azar(6000) gives
        // at most 5999, and (1 + 5999) / 100 is 60. Small prices with discounts are where rounding
        // each row on its own could part from rounding the total.
        for (quint32 i = 0, n = 1 + azar(4); i < n; ++i) {
            const auto& par = pares[azar(3)];
            lineas.push_back({QStringLiteral("A%1").arg(i), QStringLiteral("Servicio %1").arg(i), double(1 + azar(3)),
                              double(1 + azar(6000)) / 100, par.iva, descuentos[azar(5)], recargo ? par.re : 0});
        }
        documento(kClaseTicketsTbai, numero,
                  {{"SerieE", "FS24"}, {"NumeroE", numero}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
                   {"Hora", QDateTime(QDate(1899, 12, 30), QTime(9, 15, 7))}, {"Descuento PP", prontoPago[azar(5)]}},
                  lineas);
        const RegistroConstruido r = construir(kClaseTicketsTbai, numero);
        const long long total = pruebas::Centimos(en(r, "Factura/DatosFactura/ImporteTotalFactura"));
        EXPECT_EQ(total, pruebas::Centimos(pie(numero, QStringLiteral("Total"))));
        long long filas = 0;
        int k = 0;
        // The k-th row of the record is matched with the printed fields ending in k, counted from
        // 1, so the record must keep the rows in the order of the footer. A swap of two rates
        // fails even when the sums agree.
        for (const xml::NodoXml& t : r.documento.porNombreLocal(QStringLiteral("DetalleIVA"))) {
            const QString n = QString::number(++k);
            const long long base = pruebas::Centimos(t.hijo(QStringLiteral("BaseImponible")).texto());
            const long long iva = pruebas::Centimos(t.hijo(QStringLiteral("CuotaImpuesto")).texto());
            const xml::NodoXml cuotaRe = t.hijo(QStringLiteral("CuotaRecargoEquivalencia"));
            const long long re = cuotaRe ? pruebas::Centimos(cuotaRe.texto()) : 0;
            EXPECT_EQ(base, pruebas::Centimos(pie(numero, QStringLiteral("Base Imponible ") + n)));
            EXPECT_EQ(iva, pruebas::Centimos(pie(numero, QStringLiteral("Importe IVA ") + n)));
            EXPECT_EQ(re, pruebas::Centimos(pie(numero, QStringLiteral("Importe RE ") + n)));
            filas += base + iva + re;
        }
        // Without this check a record with no rows at all and a total of 0 would pass, since the
        // loop would not run and both sums would be 0.
        EXPECT_GE(k, 1);
        // Exact equality in cents, with no allowance for rounding: these tickets carry no charges
        // or carriage that could explain a difference.
        EXPECT_EQ(filas, total);
    }
}

// A line at 0 % (the company's "Exento" tax type) takes a row of the
// breakdown of its own, at rate 0, so on a ticket and on an invoice the
// rows still add up to the record's total.
TEST_F(RegistroTbai, AZeroRateLineHasItsOwnRowAndTheRowsMakeTheTotal)
{
    // The same two lines are tried on both classes because prices mean different things. On the
    // ticket 2 × 12,25 already includes VAT and is split into 20,25 and 4,25; on the invoice 2 ×
    // 12,50 is the base and 5,25 is added to it.
    const struct Caso {
        const char* nombre;
        QString clase;
        QVariantMap cabecera;
        double precio; // of each of the two cuts at 21 %
        long long total; // in cents
        long long baseCero, baseGeneral, cuotaGeneral;
    } casos[] = {
        // Ticket: 24,50 at 21 % (base 20,25, VAT 4,25, as above) and 15,00 at 0 %: 39,50.
        {"ticket", kClaseTicketsTbai,
         {{"SerieE", "FS24"}, {"NumeroE", 40}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
          {"Hora", QDateTime(QDate(1899, 12, 30), QTime(9, 15, 7))}},
         12.25, 3950, 1500, 2025, 425},
        // Invoice: 25,00 at 21 % on top (VAT 25 × 0,21 = 5,25) and 15,00 at 0 %: 45,25.
        {"invoice", kClaseFacturasTbai,
         {{"SerieE", "F24"}, {"NumeroE", 41}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}, {"Cliente", 25},
          {"Razon Social", "Ane Goñi"}},
         12.50, 4525, 1500, 2500, 525},
    };
    qint32 numero = 40;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        documento(c.clase, numero, c.cabecera,
                  {{"CORTE", "Corte señora", 2, c.precio, 21}, {"CURSO", "Curso de peinado", 1, 15, 0}});
        // The number moves on only here, after documento has used it, so the cases take 40 and 41,
        // the same as the legal numbers written in their headers.
        const RegistroConstruido r = construir(c.clase, numero++);
        const long long total = pruebas::Centimos(en(r, "Factura/DatosFactura/ImporteTotalFactura"));
        EXPECT_EQ(total, c.total);
        // Keyed by the text of the rate, so two rows at the same rate would fall into one entry.
        // The sum is kept apart from the map and still counts both.
        std::map<QString, std::pair<long long, long long>> filas; // rate → base, VAT
        long long suma = 0;
        for (const xml::NodoXml& t : r.documento.porNombreLocal(QStringLiteral("DetalleIVA"))) {
            const long long base = pruebas::Centimos(t.hijo(QStringLiteral("BaseImponible")).texto());
            const long long cuota = pruebas::Centimos(t.hijo(QStringLiteral("CuotaImpuesto")).texto());
            filas[t.hijo(QStringLiteral("TipoImpositivo")).texto()] = {base, cuota};
            suma += base + cuota;
        }
        // Checked before the look-ups below, because operator[] adds an entry of zeros for a rate
        // that is missing and would change the size.
        EXPECT_EQ(filas.size(), 2u);
        EXPECT_EQ(filas[TextoTipoTbai(0)], std::make_pair(c.baseCero, 0LL));
        EXPECT_EQ(filas[TextoTipoTbai(21)], std::make_pair(c.baseGeneral, c.cuotaGeneral));
        EXPECT_EQ(suma, total);
    }
}

TEST_F(RegistroTbai, WhatCannotBeIssuedIsRefusedBeforeAnythingIsWritten)
{
    // Ticket 7 is sound in itself. It is the one built further down, when the fault lies in the
    // company's data and not in the document.
    ticket(7, 15);
    factura(30, 1, 0);
    factura(31, 2, 99);
    factura(32, 3, 26);
    // No SerieE or NumeroE is stored: the ticket exists but has no legal number yet.
    documento(kClaseTicketsTbai, 8, {{"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}}, {{"X", "Parked", 1, 1, 21}});
    // Figures no sale can have, stored by some other way than the windows.
    factura(33, 4);
    empresa->bd().Execute("UPDATE [Lineas Facturas de Venta] SET [Cantidad]=? WHERE [Numero]=33 AND [Linea]=2",
                          {std::numeric_limits<double>::infinity()});
    factura(34, 5);
    empresa->bd().Execute("UPDATE [Cabecera Facturas de Venta] SET [Descuento PP]=-5 WHERE [Numero]=34");
    ticket(9, 16);
    empresa->bd().Execute("UPDATE [Lineas Tickets de Venta] SET [Precio]=1e12 WHERE [Numero]=9");
    // Corrections that cannot name what they correct: rectifying invoices
    // R24/1 to R24/4 naming no invoice, a missing one, one not issued (35)
    // and an issued one (30) without a reason; the ticket that cancels
    // ticket 7 turned into an invoice; an invoice that took 101 issued tickets.
    documento(kClaseFacturasTbai, 35, {{"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}, {"Cliente", 25}},
              {{"PEINE", "Peine", 1, 30, 10}});
    // Each pair is the invoice named and the reason given. 0 names none, 99 does not exist, 35
    // exists without a legal number, and 30 can be named but comes with a null reason. Position i
    // becomes internal number 40 + i and legal number 1 + i, so the order here must follow the
    // cases 40 to 43 below.
    const std::pair<QVariant, QVariant> rectificadas[] = {{0, "R1"}, {99, "R1"}, {35, "R1"}, {30, QVariant()}};
    for (int i = 0; i < 4; ++i)
        documento(kClaseRectificativasTbai, 40 + i,
                  {{"SerieE", "R24"}, {"NumeroE", 1 + i}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
                   {"Cliente", 25}, {"Razon Social", "Ane Goñi"}, {kColFacturaRectificada, rectificadas[i].first},
                   {kColMotivoRectificacion, rectificadas[i].second}},
                  {{"PEINE", "Peine", -1, 30, 10}});
    // The link to the cancelled ticket is only text: the fixed prefix followed by the internal
    // number 7. The negative quantity mirrors the line of that ticket.
    documento(kClaseTicketsTbai, 10,
              {{"SerieE", "FS24"}, {"NumeroE", 17}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
               {"Documento", kDocumentoAnulaTicket + QStringLiteral("7")}},
              {{"CORTE", "Corte señora", -2, 12.25, 21}});
    factura(36, 6);
    // One ticket more than the limit of 100, so this is the smallest count that must be refused.
    // The tickets are bare headers with numbers from 20000000 up, far from those of the other
    // tickets here.
    for (int i = 0; i < kMaximoFacturasSustituidasTbai + 1; ++i) {
        empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 20000000 + i}, {"SerieE", "FS23"}, {"NumeroE", 1 + i},
                                                        {"Fecha", QDateTime(QDate(2024, 3, 1), QTime())}});
        empresa->insertar("Tickets en Facturas de Venta", {{"Numero Factura", 36}, {"Numero Ticket", 20000000 + i},
                                                           {kCampoClaseFactura, kClaseFacturasTbai}});
    }
    // The reason may be only a part of the message, which is why it is looked for inside the
    // description instead of being compared whole.
    const struct {
        const char* caso;
        QString clase;
        qint32 numero;
        const char* motivo;
    } casos[] = {
        {"an invoice without customer", kClaseFacturasTbai, 30, "no tiene cliente"},
        {"a customer that does not exist", kClaseFacturasTbai, 31, "el cliente nº 99 no existe"},
        {"a customer without NIF", kClaseFacturasTbai, 32, "el cliente nº 26 no tiene NIF"},
        {"a ticket that does not exist", kClaseTicketsTbai, 99, "no existe"},
        {"a ticket without legal number", kClaseTicketsTbai, 8, "no tiene número de serie"},
        {"an infinite quantity", kClaseFacturasTbai, 33,
         "La factura nº 33 no se puede emitir. La cantidad de la línea 2 no es válida."},
        {"a negative prompt-payment discount", kClaseFacturasTbai, 34,
         "La factura nº 34 no se puede emitir. El descuento por pronto pago no es válido."},
        {"a price past any sale", kClaseTicketsTbai, 9, "El ticket nº 9 no se puede emitir. El precio de la línea 1 no es válido."},
        {"a rectifying invoice naming none", kClaseRectificativasTbai, 40,
         "La factura rectificativa nº 40 no se puede emitir. Indique la factura que se rectifica: su número en Facturas de "
         "Venta."},
        {"a rectifying invoice naming a missing one", kClaseRectificativasTbai, 41,
         "La factura rectificativa nº 41 no se puede emitir. La factura nº 99 que se rectifica no existe en Facturas de "
         "Venta."},
        {"a rectifying invoice naming one not issued", kClaseRectificativasTbai, 42,
         "La factura rectificativa nº 42 no se puede emitir. La factura nº 35 que se rectifica no está emitida"},
        {"a rectifying invoice without its reason", kClaseRectificativasTbai, 43,
         "La factura rectificativa nº 43 no se puede emitir. Elija el motivo de la rectificación (R1 a R4)."},
        {"the cancelling ticket of a ticket invoiced", kClaseTicketsTbai, 10,
         "El ticket nº 10 anula un ticket que se ha facturado: no lleva registro TicketBAI, porque la factura declara que "
         "sustituye a ese ticket."},
        {"an invoice replacing more tickets than a record names", kClaseFacturasTbai, 36,
         "La factura nº 36 sustituye a 101 tickets y un registro TicketBAI nombra como mucho 100"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            // Reaching the next statement means that nothing was refused. ADD_FAILURE reports it
            // without leaving the loop, so the remaining cases still run, and an exception of
            // another type is not caught here.
            construir(c.clase, c.numero);
            ADD_FAILURE() << "built";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), kErrorTbai);
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.motivo))) << e.descripcion().toStdString();
        }
        // The mark must still be null, which shows that the refusal came before the build wrote to
        // the header. The class name completes the table's name, so one query serves tickets,
        // invoices and rectifying invoices.
        EXPECT_TRUE(valor("SELECT [SignatureValueFirmaFacturaAnterior] FROM [Cabecera " + c.clase
                          + "] WHERE [Numero]=?",
                          {c.numero})
                        .isNull());
    }
    // From here on the company itself is at fault, first with an empty NIF and then with one that
    // has nine digits after its letters where the fixture's B12345678 has eight. These changes
    // come last because they spoil the company for every document.
    empresa->bd().Execute("UPDATE [Datos Empresa] SET [NIF]=''");
    EXPECT_THROW(construir(kClaseTicketsTbai, 7), ErrorNumerado);
    empresa->bd().Execute("UPDATE [Datos Empresa] SET [NIF]='ESB123456789'");
    EXPECT_THROW(construir(kClaseTicketsTbai, 7), ErrorNumerado);

    // An issuer whose name would be blank, told where the name is set.
    const struct {
        const char* caso;
        const char* nif;
        const char* persona;
        const char* motivo;
    } sinNombre[] = {
        {"a natural person without given name or surnames", "12345678Z", "",
         "El ticket nº 7 no se puede emitir: la empresa figura como persona física y no tiene el nombre ni los apellidos "
         "de su titular. Escríbalos en la ventana «Datos de Empresa» (menú Empresa), o elija «Juridica» en la pestaña "
         "«Face» de la ventana «Configuración Factura Electronica»."},
        {"a legal entity without legal name", "B12345678", "Juridica",
         "El ticket nº 7 no se puede emitir: la empresa no tiene razón social. Escríbala en la ventana «Datos de Empresa» "
         "(menú Empresa)."},
    };
    for (const auto& c : sinNombre) {
        SCOPED_TRACE(c.caso);
        // A lone blank, a null and an empty text are mixed on purpose: all of them must count as
        // no name. The NIF and the person type then decide which name is asked for, the holder's
        // or the legal one.
        empresa->bd().Execute("UPDATE [Datos Empresa] SET [NIF]=?, [Razon Social]=' ', [NombreF]=Null, [1apellido]='', "
                              "[2apellido]=' '",
                              {QString::fromLatin1(c.nif)});
        ajuste("face", "Persona", QString::fromLatin1(c.persona));
        try {
            construir(kClaseTicketsTbai, 7);
            ADD_FAILURE() << "built";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), kErrorTbai);
            EXPECT_EQ(e.descripcion(), QString::fromUtf8(c.motivo));
        }
        // Ticket 7 has been through all the company's refusals by now, and none of them may have
        // left the mark in its header.
        EXPECT_TRUE(valor("SELECT [SignatureValueFirmaFacturaAnterior] FROM [Cabecera Tickets de Venta] WHERE "
                          "[Numero]=7")
                        .isNull());
    }
}

TEST_F(RegistroTbai, ATextTheRecordCannotHoldWholeIsRefusedNamingItsField)
{
    // Texts stored before the windows refused them, or set in the settings:
    // a control character would make the record malformed, a NUL would cut
    // "antes\0después" to "antes". Refused naming the field; tabs and line
    // breaks are text.
    const QString nul = QStringLiteral("antes") + QChar(0) + QStringLiteral("después");
    // The preparation is a function because it must run after the case has set up its own company.
    // The lambdas look up empresa when they are called, so they reach the new company and not the
    // one that existed when the table was made.
    const struct {
        const char* caso;
        std::function<void()> preparar;
        QString clase;
        const char* motivo;
    } casos[] = {
        {"the customer's name on the invoice",
         [&] { empresa->bd().Execute("UPDATE [Cabecera Facturas de Venta] SET [Razon Social]=? WHERE [Numero]=30", {QStringLiteral("Ane\x01")}); },
         kClaseFacturasTbai,
         "La factura nº 30 no se puede emitir: la razón social del cliente tiene un carácter que no se puede escribir en el "
         "registro TicketBAI."},
        {"the address with a NUL",
         [&] { empresa->bd().Execute("UPDATE [Cabecera Facturas de Venta] SET [Domicilio]=? WHERE [Numero]=30", {nul}); },
         kClaseFacturasTbai,
         "La factura nº 30 no se puede emitir: el domicilio del cliente tiene un carácter que no se puede escribir en el "
         "registro TicketBAI."},
        {"the company's activity",
         [&] { empresa->bd().Execute("UPDATE [Datos Empresa] SET [Actividad]=?", {QStringLiteral("Peluquería\x1b")}); },
         kClaseTicketsTbai,
         "El ticket nº 7 no se puede emitir: la actividad de la empresa tiene un carácter que no se puede escribir en el "
         "registro TicketBAI."},
        {"the device's serial number in the settings",
         [&] { ajuste("tBai", "NumSerieDispositivo", QStringLiteral("SN") + QChar(0xFFFE)); }, kClaseTicketsTbai,
         "El ticket nº 7 no se puede emitir. El texto de «NumSerieDispositivo» tiene un carácter que no se puede "
         "escribir en el fichero XML."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from a new company, or the bad text of one case would refuse the next
        // for the wrong reason. The calls come in this order because the framework has already run
        // SetUp once and will run TearDown once more at the end, so the pairs stay balanced.
        TearDown();
        SetUp();
        ticket(7, 15);
        factura(30, 1);
        c.preparar();
        const qint32 numero = c.clase == kClaseTicketsTbai ? 7 : 30;
        try {
            construir(c.clase, numero);
            ADD_FAILURE() << "built";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), kErrorTbai);
            // The whole message is compared, since the point of the test is that it names the
            // right field.
            EXPECT_EQ(e.descripcion(), QString::fromUtf8(c.motivo));
        }
    }
    // The build that follows must succeed, so it needs a company and settings without the texts
    // stored by the cases above.
    TearDown();
    SetUp();
    factura(30, 1);
    // The tab and the CR LF pair have to come back exactly as stored, neither refused nor turned
    // into blanks.
    empresa->bd().Execute("UPDATE [Cabecera Facturas de Venta] SET [Domicilio]=? WHERE [Numero]=30",
                          {QStringLiteral("Kale Nagusia 3\t2º\r\nDonostia")});
    const RegistroConstruido r = construir(kClaseFacturasTbai, 30);
    EXPECT_EQ(en(r, "Sujetos/Destinatarios/IDDestinatario/Direccion"), QStringLiteral("Kale Nagusia 3\t2º\r\nDonostia"));
}

TEST_F(RegistroTbai, TheIssuerNameTheDescriptionAndTheSoftwareBlockFollowTheSettings)
{
    ticket(7, 15);
    // The empty activity makes the record fall back to the description "Listado de registro" in
    // every case below. The holder's names are filled in together with the legal name, so the
    // person type alone decides which one appears.
    empresa->bd().Execute(
        "UPDATE [Datos Empresa] SET [NombreF]='Ana', [1apellido]='Ruiz', [2apellido]='Sanz', [Actividad]=''");
    // Settings are written as section/key and split again in the loop. The Gipuzkoa case gives
    // both test licences, so it passes only if the foral setting picks the right one.
    const struct {
        const char* caso;
        QVariantMap ajustes;
        const char* nombre;
        const char* licencia;
        const char* version;
    } casos[] = {
        {"a natural person in production", {{"face/Persona", "Fisica"}, {"tBai/VersionSoftware", ""}},
         "Ana Ruiz Sanz", "TBAIARbrinvaloto0001", ""},
        {"a legal entity in test mode in Araba",
         {{"face/Persona", "Juridica"}, {"tBai/Pre", "1"}, {"tBai/LicenciaTbaiPruebas", "TBAIARpruebasAraba01"},
          {"tBai/VersionSoftwarePruebas", "0.9"}},
         "Peluquería Centro S.L.", "TBAIARpruebasAraba01", "0.9"},
        {"test mode in Gipuzkoa",
         {{"tBai/Pre", "1"}, {"tBai/foral", "2"}, {"tBai/LicenciaTbaiPruebas", "TBAIARpruebasAraba01"},
          {"tBai/LicenciaTbaiPruebasGipuzkoa", "TBAIGIpruebasGipuz01"}},
         "Peluquería Centro S.L.", "TBAIGIpruebasGipuz01", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (auto it = c.ajustes.cbegin(); it != c.ajustes.cend(); ++it)
            GuardarConfiguracion(it.key().section('/', 0, 0), it.key().section('/', 1), it.value().toString());
        const RegistroConstruido r = construir(kClaseTicketsTbai, 7);
        EXPECT_EQ(en(r, "Sujetos/Emisor/ApellidosNombreRazonSocial"), QString::fromUtf8(c.nombre));
        EXPECT_EQ(en(r, "Factura/DatosFactura/DescripcionFactura"), QStringLiteral("Listado de registro"));
        EXPECT_EQ(en(r, "HuellaTBAI/Software/LicenciaTBAI"), QString::fromLatin1(c.licencia));
        const QString version = QString::fromLatin1(c.version);
        // An empty version is treated in two ways. In production the record falls back to the
        // program's own version; in test mode the element stays, with an empty text, as the third
        // case expects.
        EXPECT_EQ(en(r, "HuellaTBAI/Software/Version"), version.isEmpty() && !c.ajustes.contains("tBai/Pre")
                                                             ? VersionProgramaTbai()
                                                             : version);
        // Every setting of the case is emptied again, because the next case relies on those it
        // does not name: with tBai/Pre left on, for instance, a production case would take the
        // test licence.
        for (auto it = c.ajustes.cbegin(); it != c.ajustes.cend(); ++it)
            GuardarConfiguracion(it.key().section('/', 0, 0), it.key().section('/', 1), QString());
    }
    // A serial number of 40 characters is cut to its first 30 instead of being refused. The
    // setting stays in place for the builds below, which do not look at it.
    GuardarConfiguracion("tBai", "NumSerieDispositivo", QString(40, QLatin1Char('D')));
    EXPECT_EQ(en(construir(kClaseTicketsTbai, 7), "HuellaTBAI/NumSerieDispositivo"), QString(30, QLatin1Char('D')));

    // With no person type chosen, a natural person's tax number names the
    // holder; a surname left empty leaves no blanks behind.
    empresa->bd().Execute("UPDATE [Datos Empresa] SET [NIF]='12345678Z'");
    EXPECT_EQ(en(construir(kClaseTicketsTbai, 7), "Sujetos/Emisor/ApellidosNombreRazonSocial"), QStringLiteral("Ana Ruiz Sanz"));
    // With the second surname null the name must be "Ana Ruiz", with no blank at its end.
    empresa->bd().Execute("UPDATE [Datos Empresa] SET [2apellido]=Null");
    EXPECT_EQ(en(construir(kClaseTicketsTbai, 7), "Sujetos/Emisor/ApellidosNombreRazonSocial"), QStringLiteral("Ana Ruiz"));
}

TEST_F(RegistroTbai, DeliveryNotesStandForTheirLinesAndANoteThatNamesItselfEnds)
{
    // An article of the form "ALBARAN n" stands for the lines of delivery note n. Note 6 holds
    // such a line naming itself, so following references without a stop would never end.
    documento("Albaranes de Venta", 5, {}, {{"A1", "Mechas", 1, 40, 21}, {"A2", "Corte", 1, 20, 21}});
    documento("Albaranes de Venta", 6, {}, {{"B1", "Tinte", 2, 15, 21}, {"ALBARAN 6", "", 0, 0, 0}});
    documento(kClaseFacturasTbai, 9,
              {{"SerieE", "F24"}, {"NumeroE", 3}, {"Fecha", QDateTime(QDate(2024, 3, 5), QTime())}, {"Cliente", 25}},
              {{"ALBARAN 5", "Albarán 5", 0, 0, 0}, {"ALBARAN 6", "Albarán 6", 0, 0, 0}, {"P", "Peine", 1, 3, 21}});
    const RegistroConstruido r = construir(kClaseFacturasTbai, 9);
    QStringList descripciones;
    for (const xml::NodoXml& d : r.documento.porNombreLocal(QStringLiteral("DescripcionDetalle")))
        descripciones << d.texto();
    // The lines of a note take the place of the line that names it, in their own order. The
    // reference lines leave no entry, nor does the one inside note 6, and "Tinte" appears just
    // once.
    EXPECT_EQ(descripciones, (QStringList{"Mechas", "Corte", "Tinte", "Peine"}));
    // The total of the same notes: (40 + 20 + 30 + 3) × 1,21.
    EXPECT_EQ(en(r, "Factura/DatosFactura/ImporteTotalFactura"), QStringLiteral("112.53"));
}

TEST_F(RegistroTbai, ADocumentWithoutLinesHasNoDetailsElement)
{
    documento(kClaseTicketsTbai, 7,
              {{"SerieE", "FS24"}, {"NumeroE", 15}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}}, {});
    // The element itself must be missing; an empty DetallesFactura would not do.
    EXPECT_FALSE(construir(kClaseTicketsTbai, 7).documento.raiz().ruta(QStringLiteral("Factura/DatosFactura/DetallesFactura")));
}

TEST_F(RegistroTbai, EachRecordChainsToTheOneIssuedJustBeforeByThisIssuer)
{
    // FS24/14 was issued before TicketBAI was on: no record to chain to.
    ticket(6, 14);
    ticket(7, 15);
    ticket(8, 16);
    factura(30, 1);
    ticket(9, 17);
    // Tickets and invoices share a single chain, so the invoice is issued between two tickets to
    // show that the link crosses from one class to the other and back.
    const RegistroTbaiGuardado r15 = emitir(kClaseTicketsTbai, 7);
    const RegistroTbaiGuardado r16 = emitir(kClaseTicketsTbai, 8);
    const RegistroTbaiGuardado f1 = emitir(kClaseFacturasTbai, 30);
    const RegistroTbaiGuardado r17 = emitir(kClaseTicketsTbai, 9);

    // Reads the link from the stored XML rather than from the returned fields, so it checks what
    // was really signed. It gives series, number, date and start of the signature, in document
    // order, or an empty list when the record has no link.
    auto enlace = [](const RegistroTbaiGuardado& r) {
        const xml::DocumentoXml d = xml::DocumentoXml::DesdeTexto(r.registro);
        const xml::NodoXml e = d.raiz().ruta(QStringLiteral("HuellaTBAI/EncadenamientoFacturaAnterior"));
        if (!e)
            return QStringList();
        QStringList v;
        for (const xml::NodoXml& h : e.hijos())
            v << h.texto();
        return v;
    };
    EXPECT_EQ(r15.idAnterior, 0);
    EXPECT_TRUE(enlace(r15).isEmpty());
    EXPECT_EQ(enlace(r16), (QStringList{"FS24", "15", "15-03-2024", r15.firma.left(100)}));
    EXPECT_EQ(r16.idAnterior, r15.id);
    EXPECT_EQ(enlace(f1), (QStringList{"FS24", "16", "15-03-2024", r16.firma.left(100)}));
    EXPECT_EQ(enlace(r17), (QStringList{"F24", "1", "15-03-2024", f1.firma.left(100)}));
    // Guards the comparisons above: if signatures had 100 characters or fewer, left(100) would cut
    // nothing and a link holding the whole signature would pass as well.
    EXPECT_EQ(r15.firma.size() > 100, true);
    // The header keeps the link it was issued with and what the next record reads.
    EXPECT_EQ(valor("SELECT [SerieFacturaAnterior] & '/' & [NumFacturaAnterior] & '/' & "
                    "[SignatureValueFirmaFacturaAnterior] FROM [Cabecera Tickets de Venta] WHERE [Numero]=9")
                  .toString(),
              QStringLiteral("F24/1/") + f1.firma.left(100));
    // The header keeps the first 250 characters of the document's own signature, more than the 100
    // that the next record quotes.
    EXPECT_EQ(valor("SELECT [SignatureValue] FROM [Cabecera Tickets de Venta] WHERE [Numero]=7").toString(),
              r15.firma.left(250));
    // Issuing a document again adds no record and no chain step.
    EXPECT_EQ(emitir(kClaseTicketsTbai, 8).firma, r16.firma);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [RegistrosTbai]").toInt(), 4);
}

TEST_F(RegistroTbai, ARolledBackIssueLeavesNoRecordNoIdentifierAndNoChainStep)
{
    ticket(7, 15);
    const firma::Certificado c = firma::AbrirCertificado(certificado, kClave);
    const ContextoEmisionTbai contexto{AjustesTbai::Leer(), importes, &c, QDateTime(QDate(2024, 3, 15), QTime(11, 0))};
    // The transaction is written out here instead of calling emitir, because the failure has to
    // come after the record is made and before the commit. The exception must also leave
    // Transaccion unchanged, so that the caller learns of it.
    EXPECT_THROW(empresa->bd().Transaccion([&] {
        EmitirRegistroTbai(empresa->bd(), kClaseTicketsTbai, 7, contexto);
        throw std::runtime_error("the issue fails after the record");
    }),
                 std::runtime_error);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [RegistrosTbai]").toInt(), 0);
    EXPECT_TRUE(valor("SELECT [QrLabel] FROM [Cabecera Tickets de Venta] WHERE [Numero]=7").isNull());
    EXPECT_TRUE(valor("SELECT [SignatureValueFirmaFacturaAnterior] FROM [Cabecera Tickets de Venta] WHERE [Numero]=7")
                    .isNull());
    // A database rollback does not reach the disk, so the record's file and its folder are checked
    // separately from the rows.
    EXPECT_FALSE(QFileInfo::exists(RutaRegistroTbai(empresa->bd(), kClaseTicketsTbai, 7)));
    EXPECT_FALSE(QFileInfo::exists(CarpetaTbai(empresa->bd())));
}

TEST_F(RegistroTbai, OnlyTheLastRecordNotYetAcceptedIsRebuiltWithItsOwnTimeAndLink)
{
    ticket(7, 15);
    factura(30, 1);
    // The ticket is issued first, so the invoice's record quotes its signature and is the last of
    // the chain.
    const RegistroTbaiGuardado t = emitir(kClaseTicketsTbai, 7);
    const RegistroTbaiGuardado f = emitir(kClaseFacturasTbai, 30);
    const firma::Certificado c = firma::AbrirCertificado(certificado, kClave);
    // Rebuilt an hour later: the invoice keeps the time of its issue.
    const ContextoEmisionTbai luego{AjustesTbai::Leer(), importes, &c, QDateTime(QDate(2024, 3, 15), QTime(12, 40))};
    // Signing the ticket again would change the signature that the invoice has already quoted and
    // break the chain, so it is refused. The next check makes sure the stored signed record was
    // left as it was.
    EXPECT_THROW(RegenerarRegistroTbai(empresa->bd(), kClaseTicketsTbai, 7, luego), ErrorNumerado);
    EXPECT_EQ(LeerRegistroTbai(empresa->bd(), kClaseTicketsTbai, 7)->firmado, t.firmado);

    const RegistroTbaiGuardado nuevo = RegenerarRegistroTbai(empresa->bd(), kClaseFacturasTbai, 30, luego);
    // The signed text is new, but the link still points to the ticket and the hour is 11:22:33,
    // that of the first issue, not the 12:40 of the context.
    EXPECT_NE(nuevo.firmado, f.firmado);
    EXPECT_EQ(nuevo.idAnterior, t.id);
    EXPECT_TRUE(nuevo.registro.contains("<HoraExpedicionFactura>11:22:33</HoraExpedicionFactura>"));
    EXPECT_TRUE(nuevo.registro.contains(t.firma.left(100).toUtf8()));

    // The state is set straight in the table to stand for an accepted record. The invoice is still
    // the last of the chain, so the state alone must now be what refuses the rebuild.
    empresa->bd().Execute("UPDATE [RegistrosTbai] SET [Estado]='aceptado' WHERE [ID]=?", {f.id});
    EXPECT_THROW(RegenerarRegistroTbai(empresa->bd(), kClaseFacturasTbai, 30, luego), ErrorNumerado);
}

TEST_F(RegistroTbai, TheInternalNumberOfALegalSeriesAndNumber)
{
    // Both documents get legal number 15, so only the series and the class can tell them apart.
    ticket(7, 15);
    factura(30, 15);
    EXPECT_EQ(numeroInternoPorSerie(empresa->bd(), "FS24", 15, true), 7);
    EXPECT_EQ(numeroInternoPorSerie(empresa->bd(), "F24", 15, false), 30);
    // The last argument chooses tickets when true and invoices when false. The series and number
    // exist here but in the other class, which gives 0 just as a number that is not stored does.
    EXPECT_EQ(numeroInternoPorSerie(empresa->bd(), "FS24", 15, false), 0);
    EXPECT_EQ(numeroInternoPorSerie(empresa->bd(), "FS24", 16, true), 0);
}

} // namespace
