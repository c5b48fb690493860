// The Facturae file of a sales invoice to a public body: valid against the
// official schema before and after signing, its signature checked from
// outside, the figures worked out by hand and adding up, the seller's name,
// post codes, centres and references as the format wants them, and every
// case that cannot give a whole file refused with its reason.

#include "apoyo/Azar.h"
#include "apoyo/CertificadosPrueba.h"
#include "apoyo/Entorno.h"
#include "apoyo/FacturasCalculadas.h"
#include "apoyo/ValidarXml.h"
#include "compliance/facturae/GenerarFacturae.h"
#include "compliance/facturae/Organismos.h"
#include "compliance/tbai/AjustesTbai.h"
#include "core/Rutas.h"
#include "compliance/facturae/ApoyoFace.h"
#include "platform/settings/Configuracion.h"
#include "platform/xml/DocumentoXml.h"
#include "printing/CamposDocumento.h"
#include "printing/ImprimirDocumento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <limits>

using namespace brv;
using pruebas::kFacturaFace;

namespace {

// Password of the test PKCS#12 file and the default one stored in the settings. It holds a space
// and a letter outside ASCII, so it has to survive storing and reading back unchanged before the
// certificate opens.
const QString kClave = QStringLiteral("Peine-9 ñ");

// An authority and a certificate it issued. The order of the members matters: firmante is
// initialised by calling autoridad.emitir, so autoridad has to be declared first.
struct Material {
    pruebas::AutoridadPrueba autoridad{QStringLiteral("Autoridad Facturae")};
    pruebas::CertificadoEmitido firmante = autoridad.emitir(QStringLiteral("Ane Etxeberria"));
};
Material& material()
{
    // Built on first use and then shared by the tests of the process. Signing and checking must
    // use this same object: the signature verifies against autoridad.pem() because that authority
    // issued the signer's certificate.
    static Material m;
    return m;
}

// Adds to the base fixture the paths of the built files, the signing set-up and the helpers that
// build, refuse, read and validate. A test changes the stored invoice or the settings first, then
// calls generado() or rechazado(), since both build from what is stored at that moment.
class Facturae : public pruebas::ConFacturaFace {
protected:

    // The name is the invoice number, written out here by hand. It has to agree with kFacturaFace;
    // generado() checks that the builder reports this same path.
    QString fichero() const { return CarpetaFace() + QStringLiteral("/100001.xml"); }
    // The suffix is added to the whole file name, extension included: 100001.xml gives
    // 100001.xml_signed.xsig in the same folder.
    QString firmado() const { return fichero() + QStringLiteral("_signed.xsig"); }

    // Configures the test certificate (and its password) for signing.
    void conCertificado(const QString& clave = kClave)
    {
        // The certificate lives in the temporary folder, away from CarpetaFace(), so it never
        // shows up when the folder of built files is listed.
        const QString pfx = carpeta.ruta(QStringLiteral("empresa.pfx"));
        // The file is locked with kClave whatever the argument says; clave goes to the settings
        // alone. Passing another value therefore gives a stored password that does not open the
        // certificate. A failed ASSERT here leaves this helper but not the test that called it.
        ASSERT_TRUE(pruebas::EscribirFichero(pfx, material().firmante.pkcs12(kClave)));
        GuardarConfiguracion(QStringLiteral("Firma"), QStringLiteral("FicheroFirma"), pfx);
        GuardarClaveCertificado(clave);
    }

    // Builds the file, which must come out whole, and reads it back.
    xml::DocumentoXml generado()
    {
        // The checks are EXPECT because an ASSERT cannot be used in a function that returns a
        // value. After a failed build the test goes on, so the first message, with the builder's
        // own reason, is the one to read.
        const ResultadoFacturae r = generarFacturae(kFacturaFace);
        EXPECT_TRUE(r.correcto) << r.motivo.toStdString();
        EXPECT_EQ(r.fichero, fichero());
        // Read back from disk, so the tests look at what was written and not at anything the
        // builder kept in memory.
        return xml::DocumentoXml::Cargar(fichero());
    }
    // The build is refused, and says this among its reasons.
    void rechazado(const QString& motivo)
    {
        // Checks for a fragment, so a test need not know the whole text or what other reasons come
        // with it. Whether a file was left behind is not looked at here; tests that care check it
        // themselves.
        const ResultadoFacturae r = generarFacturae(kFacturaFace);
        EXPECT_FALSE(r.correcto);
        EXPECT_TRUE(r.motivo.contains(motivo)) << r.motivo.toStdString();
    }

    // The path starts below the root element, so the root's own name is not part of it.
    static QString en(const xml::DocumentoXml& d, const QString& ruta) { return d.raiz().ruta(ruta).texto(); }
    // Collects the texts at any depth, in the order porNombreLocal gives them. A name used both in
    // the invoice totals and in the lines, such as TaxTypeCode, yields both kinds in one list.
    static QStringList todos(const xml::DocumentoXml& d, const QString& nombre)
    {
        QStringList r;
        for (const xml::NodoXml& n : d.porNombreLocal(nombre))
            r << n.texto();
        return r;
    }
    static void valido(const QString& ruta)
    {
        // Takes a path and not a parsed document, so the bytes on disk are validated. The tool's
        // output becomes the failure message, which names the element the schema rejects.
        const pruebas::ResultadoHerramienta v =
            pruebas::ValidarConEsquema(ruta, QStringLiteral("facturae/Facturaev3_2_2.xsd"), QStringLiteral("facturae/catalog.xml"));
        EXPECT_TRUE(v.bien()) << v.salida.toStdString();
    }

    // Holds the certificate and the authority's PEM for the life of one test.
    pruebas::CarpetaTemporal carpeta;
};

// Both prefixes end in a slash, so a child's name is appended directly. They are relative to the
// root, as en() expects.
const QString kFactura = QStringLiteral("Invoices/Invoice/");
const QString kTotales = QStringLiteral("Invoices/Invoice/InvoiceTotals/");

} // namespace

TEST_F(Facturae, TheInvoiceIsValidBeforeAndAfterSigningAndItsSignatureChecksOut)
{
    // This build has to come before conCertificado(): it shows the state with no certificate
    // configured, where the absence of a signed copy means something.
    generado();
    valido(fichero());
    EXPECT_FALSE(QFileInfo::exists(firmado())) << "no certificate, no signed copy";

    conCertificado();
    // Called directly and not through generado(), because the path of the signed copy is in the
    // result, which generado() does not return.
    const ResultadoFacturae r = generarFacturae(kFacturaFace);
    ASSERT_TRUE(r.correcto) << r.motivo.toStdString();
    EXPECT_EQ(r.firmado, firmado());
    // The unsigned file is validated again, as this build has rewritten it; the signed one is
    // validated apart because the signature adds an element to the document.
    valido(fichero());
    valido(firmado());
    // The authority's certificate is handed to xmlsec1 from outside the signed file, so the check
    // covers who issued the signer's certificate as well as the signed content.
    const QString autoridad = carpeta.ruta(QStringLiteral("autoridad.pem"));
    ASSERT_TRUE(pruebas::EscribirFichero(autoridad, material().autoridad.pem()));
    const pruebas::ResultadoHerramienta v = pruebas::VerificarConXmlsec1(firmado(), autoridad);
    EXPECT_TRUE(v.bien()) << v.salida.toStdString();
    // The files are the company's own, beside its database file.
    EXPECT_EQ(QFileInfo(fichero()).absolutePath(), QFileInfo(RutaEnDatos(QStringLiteral("01/Face"))).absoluteFilePath());
}

TEST_F(Facturae, TheFiguresAreTheInvoicesAndTheirPartsAddUp)
{
    // The fixture's lines net 18.00, 46.80 (3 × 15.60) and 935.20, which make 1000.00. Less 2 %
    // that is 980.00, plus charges of 17.50 it is 997.50, and with taxes of 121.12 the total is
    // 1118.62.
    const xml::DocumentoXml d = generado();
    // File header and invoice totals: one total everywhere.
    EXPECT_EQ(en(d, "FileHeader/Batch/BatchIdentifier"), QStringLiteral("F24 - 7"));
    // Nothing is withheld or paid beforehand in this invoice, so what is outstanding and what is
    // to be paid both equal the total.
    for (const char* r : {"TotalInvoicesAmount", "TotalOutstandingAmount", "TotalExecutableAmount"})
        EXPECT_EQ(en(d, QStringLiteral("FileHeader/Batch/%1/TotalAmount").arg(r)), QStringLiteral("1118.62")) << r;
    // Compared as text, so the number of decimals counts too. A figure that does not apply is
    // written as 0.0, while worked amounts carry two decimals.
    const struct {
        const char* ruta;
        const char* esperado;
    } totales[] = {
        {"TotalGrossAmount", "1000.00"},
        {"GeneralDiscounts/Discount/DiscountReason", "Descuento PP"},
        {"GeneralDiscounts/Discount/DiscountRate", "2.00"},
        {"GeneralDiscounts/Discount/DiscountAmount", "20.00"},
        {"TotalGeneralDiscounts", "20.00"},
        {"TotalGeneralSurcharges", "17.50"},
        {"TotalGrossAmountBeforeTaxes", "997.50"},
        {"TotalTaxOutputs", "121.12"},
        {"TotalTaxesWithheld", "0.0"},
        {"InvoiceTotal", "1118.62"},
        {"TotalOutstandingAmount", "1118.62"},
        {"TotalExecutableAmount", "1118.62"},
        {"TotalReimbursableExpenses", "0.0"},
    };
    for (const auto& t : totales)
        EXPECT_EQ(en(d, kTotales + QString::fromUtf8(t.ruta)), QString::fromUtf8(t.esperado)) << t.ruta;
    EXPECT_EQ(todos(d, QStringLiteral("ChargeReason")), QStringList({"Gastos", "Portes"}));
    EXPECT_EQ(todos(d, QStringLiteral("ChargeAmount")), QStringList({"5.00", "12.50"}));

    // The two rates in their order of appearance, each with its surcharge;
    // the blank line's 0 % adds nothing and writes no Tax.
    const QList<xml::NodoXml> impuestos = d.raiz().ruta(kFactura + "TaxesOutputs").hijos();
    // ASSERT, because the loop below indexes both entries.
    ASSERT_EQ(impuestos.size(), 2);
    // The bases add up to 980.00 and not 997.50: the charges join the amount before taxes but bear
    // no tax. The rate is written here as 21, whereas the lines write 21.00, and the comparison is
    // by text.
    const struct {
        const char *tipo, *base, *cuota, *recargo, *cuotaRecargo;
    } tramos[] = {{"21", "63.50", "13.34", "5.20", "3.30"}, {"10", "916.50", "91.65", "1.40", "12.83"}};
    for (int i = 0; i < 2; ++i) {
        const xml::NodoXml& t = impuestos[i];
        EXPECT_EQ(t.hijo("TaxTypeCode").texto(), QStringLiteral("01"));
        EXPECT_EQ(t.hijo("TaxRate").texto(), QString::fromUtf8(tramos[i].tipo));
        EXPECT_EQ(t.ruta("TaxableBase/TotalAmount").texto(), QString::fromUtf8(tramos[i].base));
        EXPECT_EQ(t.ruta("TaxAmount/TotalAmount").texto(), QString::fromUtf8(tramos[i].cuota));
        EXPECT_EQ(t.hijo("EquivalenceSurcharge").texto(), QString::fromUtf8(tramos[i].recargo));
        EXPECT_EQ(t.ruta("EquivalenceSurchargeAmount/TotalAmount").texto(), QString::fromUtf8(tramos[i].cuotaRecargo));
    }

    // Lines: the blank one writes nothing; the discounted one is the worked
    // example: 2 × 10.00 less 10 % is 18.00, and 21 % of it 3.78.
    const QList<xml::NodoXml> lineas = d.raiz().ruta(kFactura + "Items").hijos();
    ASSERT_EQ(lineas.size(), 3);
    // Unit prices carry four decimals and amounts two. The surcharge is worked on the discounted
    // amount: 5.2 % of 18.00 is 0.936, written as 0.94.
    const struct {
        const char *ruta, *esperado;
    } primera[] = {
        {"ItemDescription", "Tinte profesional"},
        {"Quantity", "2.00"},
        {"UnitOfMeasure", "01"},
        {"UnitPriceWithoutTax", "10.0000"},
        {"TotalCost", "20.00"},
        {"DiscountsAndRebates/Discount/DiscountReason", "Descueto Lineal"},
        {"DiscountsAndRebates/Discount/DiscountRate", "10.00"},
        {"DiscountsAndRebates/Discount/DiscountAmount", "2.00"},
        {"GrossAmount", "18.00"},
        {"TaxesOutputs/Tax/TaxRate", "21.00"},
        {"TaxesOutputs/Tax/TaxableBase/TotalAmount", "18.00"},
        {"TaxesOutputs/Tax/TaxAmount/TotalAmount", "3.78"},
        {"TaxesOutputs/Tax/EquivalenceSurcharge", "5.20"},
        {"TaxesOutputs/Tax/EquivalenceSurchargeAmount/TotalAmount", "0.94"},
    };
    for (const auto& c : primera)
        EXPECT_EQ(lineas[0].ruta(QString::fromUtf8(c.ruta)).texto(), QString::fromUtf8(c.esperado)) << c.ruta;
    // A node that was not found converts to false, which is how the tests ask whether an element
    // was written.
    EXPECT_FALSE(lineas[1].hijo("DiscountsAndRebates")) << "no discount, no discount element";
    EXPECT_EQ(lineas[1].hijo("UnitPriceWithoutTax").texto(), QStringLiteral("15.6000"));
    EXPECT_EQ(lineas[2].ruta("TaxesOutputs/Tax/TaxRate").texto(), QStringLiteral("10.00"));

    // The parts add up: the lines to the gross amount, gross less discounts
    // plus surcharges to the amount before taxes, the taxes to their total,
    // and before taxes plus taxes to the invoice total.
    auto cent = [](const QString& t) { return qRound64(t.toDouble() * 100); };
    // Sums are kept in whole cents, as integers, so they can be compared for equality. Rounding in
    // cent() takes away the tiny error of the double: 1118.62 becomes exactly 111862.
    qint64 lineasNetas = 0;
    for (const xml::NodoXml& l : lineas)
        lineasNetas += cent(l.hijo("GrossAmount").texto());
    // In cents, 1800 + 4680 + 93520 = 100000.
    EXPECT_EQ(lineasNetas, cent(en(d, kTotales + "TotalGrossAmount")));
    // In cents, 100000 − 2000 + 1750 = 99750.
    EXPECT_EQ(cent(en(d, kTotales + "TotalGrossAmount")) - cent(en(d, kTotales + "TotalGeneralDiscounts"))
                  + cent(en(d, kTotales + "TotalGeneralSurcharges")),
              cent(en(d, kTotales + "TotalGrossAmountBeforeTaxes")));
    // VAT and surcharge of both rates, each already rounded to the cent: 1334 + 330 + 9165 + 1283
    // = 12112. Adding unrounded parts and rounding at the end need not give the figure the file
    // shows.
    qint64 impuestosSumados = 0;
    for (const xml::NodoXml& t : impuestos)
        impuestosSumados += cent(t.ruta("TaxAmount/TotalAmount").texto())
                            + cent(t.ruta("EquivalenceSurchargeAmount/TotalAmount").texto());
    EXPECT_EQ(impuestosSumados, cent(en(d, kTotales + "TotalTaxOutputs")));
    // In cents, 99750 + 12112 = 111862.
    EXPECT_EQ(cent(en(d, kTotales + "TotalGrossAmountBeforeTaxes")) + cent(en(d, kTotales + "TotalTaxOutputs")),
              cent(en(d, kTotales + "InvoiceTotal")));
}

TEST_F(Facturae, EachTaxIsThePrintedRowOfTheInvoice)
{
    // Each calculated invoice replaces the fixture's lines and header figures under the same
    // number, so the file is built again over the previous one and compared with figures worked
    // out apart from the builder.
    for (const pruebas::FacturaCalculada& f : pruebas::FacturasCalculadas()) {
        SCOPED_TRACE(f.nombre);
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Descuento PP"), f.descuentoPP);
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Gastos"), f.gastos);
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Portes"), f.portes);
        // The fixture's own lines have to go first; left in place they would add their amounts and
        // could clash with the line numbers, which restart from 1 below.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas Facturas de Venta] WHERE [Numero]=?"), {kFacturaFace});
        int n = 0;
        for (const pruebas::LineaCalculada& l : f.lineas)
            pruebas::AnadirLineaFace(*empresa, ++n, QString::fromUtf8(l.articulo), QString::fromUtf8(l.descripcion),
                                     l.cantidad, l.precio, l.descuento, l.iva, l.re);
        const xml::DocumentoXml d = generado();
        valido(fichero());
        const QList<xml::NodoXml> impuestos = d.raiz().ruta(kFactura + "TaxesOutputs").hijos();
        // The rows are compared by position, so the file must list the taxes in the order of the
        // calculated rows. The ASSERT keeps the loop from reading past the shorter of the two.
        ASSERT_EQ(size_t(impuestos.size()), f.filas.size());
        for (size_t k = 0; k < f.filas.size(); ++k) {
            const pruebas::FilaCalculada& e = f.filas[k];
            const xml::NodoXml& t = impuestos[qsizetype(k)];
            // Compared as a number because the text of a rate varies in its decimals; the amounts
            // are compared in whole cents.
            EXPECT_EQ(t.hijo("TaxRate").texto().toDouble(), e.tipoIva);
            EXPECT_EQ(pruebas::Centimos(t.ruta("TaxableBase/TotalAmount").texto()), e.base);
            EXPECT_EQ(pruebas::Centimos(t.ruta("TaxAmount/TotalAmount").texto()), e.iva);
            // Without a surcharge the element may be missing. That counts as zero and must then
            // match a calculated surcharge of zero.
            const xml::NodoXml re = t.ruta("EquivalenceSurchargeAmount/TotalAmount");
            EXPECT_EQ(re ? pruebas::Centimos(re.texto()) : 0, e.re);
        }
        // Gastos and Portes are added to the net here because the file counts them before taxes;
        // they enter none of the tax rows.
        EXPECT_EQ(pruebas::Centimos(en(d, kTotales + "TotalGrossAmountBeforeTaxes")),
                  f.neto + pruebas::Centimos(f.gastos + f.portes));
        EXPECT_EQ(pruebas::Centimos(en(d, kTotales + "TotalTaxOutputs")), f.iva + f.re);
        EXPECT_EQ(pruebas::Centimos(en(d, kTotales + "InvoiceTotal")), f.total);
    }
}

TEST_F(Facturae, ASweepOfHalfCentLinesMeetsEveryDefinitionOfTheFormatAndIsThePrintedInvoice)
{
    // Invoices of one to four lines whose amounts fall on half cents
    // (quantities of halves, discounts of 5 to 33 %), at the three rates,
    // some with surcharge, prompt payment, charges and carriage. Read as the
    // decimals written, every line and total is what the format defines it
    // to be, exactly; and the printed invoice shows the same figures.
    using Grande = __int128;
    // A written figure in hundred-millionths, from its digits.
    const auto exacto = [](const QString& texto) -> qint64 {
        // The sign is taken off before splitting. In a text such as -0.50 the whole part would be
        // -0, which converts to plain 0, and the sign would be lost.
        const bool negativo = texto.startsWith(QLatin1Char('-'));
        const QStringList partes = texto.mid(negativo ? 1 : 0).split(QLatin1Char('.'));
        // leftJustified pads but does not cut, so a ninth decimal would be read at ten times its
        // worth. This check makes such a figure fail openly.
        EXPECT_LE(partes.value(1).size(), 8) << texto.toStdString();
        // Padding the decimals to eight digits gives them their scale: 12.35 is 12 × 100000000
        // plus 35000000, that is 1235000000. A text without a point has an empty second part,
        // which pads to zero.
        const qint64 v = partes.value(0).toLongLong() * 100000000 + partes.value(1).leftJustified(8, QLatin1Char('0')).toLongLong();
        return negativo ? -v : v;
    };
    const auto cifra = [&exacto](const xml::NodoXml& n, const QString& ruta) {
        // A missing element counts as zero, so the sums below hold both for lines with a discount
        // or charge and for lines that write none.
        const xml::NodoXml h = n.ruta(ruta);
        return h ? exacto(h.texto()) : qint64(0);
    };
    const auto impreso = [](const QString& campo) {
        // One cent is a million hundred-millionths, so this brings the printed figure to the same
        // scale as exacto() and the two can be compared as integers.
        return pruebas::Centimos(TextoCampoPie(QStringLiteral("Facturas de Venta"), kFacturaFace, campo, false)) * 1000000;
    };
    // Each VAT rate with the surcharge that goes with it. A line takes both from the same entry,
    // so the two never mix across rates.
    const struct {
        double iva, re;
    } pares[] = {{21, 5.2}, {10, 1.4}, {4, 0.5}};
    // The index drawn below is azar(6); adding a value here means changing that number as well, or
    // the new one is never used.
    const double descuentos[] = {0, 5, 12.5, 15, 33, 7.5};
    // Zero stands twice in the list, so no prompt payment discount has two places in five.
    const double prontoPago[] = {0, 0, 2, 3, 5};
    // The seed is a constant, so running the same build again draws the same invoices and the
    // number in the trace leads back to the one that failed. One generator serves the whole sweep:
    // an extra draw anywhere changes all that follows.
    pruebas::Azar azar(6046);
    pruebas::FijarEurosYPesetas();
    for (int caso = 0; caso < 120; ++caso) {
        SCOPED_TRACE(caso);
        // Drawn once for the invoice, so its lines all carry a surcharge or none does.
        const bool recargo = azar(3) == 0;
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Descuento PP"), prontoPago[azar(5)]);
        // About one invoice in four has the charge, from 0.00 to 9.99. The amount can come out as
        // zero even then, which is the same as having none.
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Gastos"), azar(4) == 0 ? double(azar(1000)) / 100 : 0.0);
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Portes"), azar(4) == 0 ? double(azar(1000)) / 100 : 0.0);
        // Lines of the previous case must go, or they would be summed into this one; the header
        // stays and is overwritten field by field above.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas Facturas de Venta] WHERE [Numero]=?"), {kFacturaFace});
        // The number of lines is drawn once, in the loop's first part, and not at each turn.
        for (int n = 1, lineas = 1 + int(azar(4)); n <= lineas; ++n) {
            // Quantities run from 0.5 to 3.0 in halves and prices from 0.01 in whole cents. Half a
            // unit at 0.01 is 0.005, so the rounding of a line is reached without any discount.
            const auto& par = pares[azar(3)];
            pruebas::AnadirLineaFace(*empresa, n, QStringLiteral("A%1").arg(n), QStringLiteral("Servicio %1").arg(n),
                                     0.5 * double(1 + azar(6)), double(1 + azar(9999)) / 100, descuentos[azar(6)],
                                     par.iva, recargo ? par.re : 0);
        }
        const xml::DocumentoXml d = generado();
        // The sums are checked in all 120 cases, the schema in four of them: 0, 30, 60 and 90.
        if (caso % 30 == 0)
            valido(fichero());
        const xml::NodoXml factura = d.raiz().ruta(QStringLiteral("Invoices/Invoice"));
        const xml::NodoXml totales = factura.hijo(QStringLiteral("InvoiceTotals"));

        // Sums the lines' GrossAmount as written, to be held against TotalGrossAmount after the
        // loop.
        qint64 brutoLineas = 0;
        // Ordered by line number so that the rows can be walked side by side with Items. That
        // pairing is one to one because each line made above has a description and a price; a
        // blank one would be missing from the file and shift the rest.
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT * FROM [Lineas Facturas de Venta] WHERE [Numero]=? ORDER BY [Linea]"), {kFacturaFace});
        ElementoImpresion importe;
        importe.campo = QStringLiteral("Importe");
        // Quantity and price are each scaled by 10^8, so their product is scaled by 10^16 and
        // TotalCost is multiplied by 10^8 to match. For 3 × 99.99 that is already 2.9997 × 10^18,
        // near the limit of 64 bits, hence the 128-bit type.
        for (const xml::NodoXml& l : factura.hijo(QStringLiteral("Items")).hijos()) {
            // TotalCost = Quantity × UnitPriceWithoutTax; GrossAmount =
            // TotalCost − DiscountAmount + ChargeAmount.
            EXPECT_EQ(Grande(cifra(l, "Quantity")) * cifra(l, "UnitPriceWithoutTax"),
                      Grande(cifra(l, "TotalCost")) * 100000000);
            EXPECT_EQ(cifra(l, "TotalCost") - cifra(l, "DiscountsAndRebates/Discount/DiscountAmount")
                          + cifra(l, "Charges/Charge/ChargeAmount"),
                      cifra(l, "GrossAmount"));
            brutoLineas += cifra(l, "GrossAmount");
            // The printed line's amount.
            ASSERT_FALSE(rs.Eof());
            // The printed amount of the same row: a line rounds to the same cent on paper and in
            // the file.
            EXPECT_EQ(pruebas::Centimos(TextoCampoDetalle(importe, LineaImpresa{rs, 2},
                                                          OpcionesCatalogo::Impresora(false).detalle)) * 1000000,
                      cifra(l, "GrossAmount"));
            // Moves on together with the loop over Items; without it each item would be compared
            // with the first stored line.
            rs.MoveNext();
        }
        // Adds VAT and surcharge as each row writes them, already rounded, since TotalTaxOutputs
        // has to be the sum of the figures a reader can see.
        qint64 impuestos = 0;
        for (const xml::NodoXml& t : factura.hijo(QStringLiteral("TaxesOutputs")).hijos())
            impuestos += cifra(t, "TaxAmount/TotalAmount") + cifra(t, "EquivalenceSurchargeAmount/TotalAmount");
        const qint64 bruto = cifra(totales, "TotalGrossAmount"), descuento = cifra(totales, "TotalGeneralDiscounts"),
                     cargos = cifra(totales, "TotalGeneralSurcharges"),
                     antes = cifra(totales, "TotalGrossAmountBeforeTaxes"), conImpuestos = cifra(totales, "TotalTaxOutputs"),
                     total = cifra(totales, "InvoiceTotal");
        // From here on the comparisons are between integers with no tolerance: a difference of one
        // cent, which is 1000000 in this scale, fails.
        EXPECT_EQ(brutoLineas, bruto);
        EXPECT_EQ(bruto - descuento + cargos, antes);
        EXPECT_EQ(impuestos, conImpuestos);
        // Taxes withheld are part of the definition of the total, so they are subtracted even
        // where they are zero.
        EXPECT_EQ(antes + conImpuestos - cifra(totales, "TotalTaxesWithheld"), total);
        EXPECT_EQ(cifra(d.raiz(), "FileHeader/Batch/TotalInvoicesAmount/TotalAmount"), total);
        // The printed invoice's figures.
        EXPECT_EQ(impreso("Suma Bruto") - impreso("Dtos. Lineales"), bruto);
        EXPECT_EQ(impreso("Importe Dto. PP."), descuento);
        // The printed net leaves out the two charges, while the file's amount before taxes takes
        // them in, so they are added to compare like with like.
        EXPECT_EQ(impreso("Suma Neto") + impreso("Gastos") + impreso("Portes"), antes);
        EXPECT_EQ(impreso("Total IVA") + impreso("Total RE"), conImpuestos);
        EXPECT_EQ(impreso("Total"), total);
    }
}

TEST_F(Facturae, HeaderReferencesAndTaxCode)
{
    // Not const: later steps of this test build again and assign the new document to it.
    xml::DocumentoXml d = generado();
    // Number and series go in separate elements here, while BatchIdentifier in the file header
    // joins them as F24 - 7.
    const struct {
        const char *ruta, *esperado;
    } campos[] = {
        {"InvoiceHeader/InvoiceNumber", "7"},
        {"InvoiceHeader/InvoiceSeriesCode", "F24"},
        {"InvoiceHeader/InvoiceDocumentType", "FC"},
        {"InvoiceHeader/InvoiceClass", "OO"},
        {"InvoiceIssueData/IssueDate", "2024-03-15"},
        {"InvoiceIssueData/InvoiceCurrencyCode", "EUR"},
        {"InvoiceIssueData/LanguageName", "es"},
        {"InvoiceIssueData/ReceiverTransactionReference", "PED-881"},
        {"InvoiceIssueData/FileReference", "EXP-2024/15"},
    };
    for (const auto& c : campos)
        EXPECT_EQ(en(d, kFactura + QString::fromUtf8(c.ruta)), QString::fromUtf8(c.esperado)) << c.ruta;

    // References: left out when empty, refused when longer than the format takes.
    const struct {
        QVariant operacion, expediente;
        bool conOperacion, conExpediente;
    } referencias[] = {
        {QVariant(), QVariant(), false, false},
        {QString(), QStringLiteral("EXP-1"), false, true},
        {QStringLiteral("PED-1"), QString(), true, false},
    };
    for (const auto& r : referencias) {
        // Both references are set in each case, so none is carried over from the case before.
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("OperacionFace"), r.operacion);
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("ExpedienteFace"), r.expediente);
        d = generado();
        const xml::NodoXml datos = d.raiz().ruta(kFactura + "InvoiceIssueData");
        EXPECT_EQ(bool(datos.hijo("ReceiverTransactionReference")), r.conOperacion);
        EXPECT_EQ(bool(datos.hijo("FileReference")), r.conExpediente);
    }
    // Twenty-five characters against a limit of twenty. The reference is refused and not cut,
    // because a shortened one would no longer name the same file.
    pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("ExpedienteFace"), QString(25, QLatin1Char('X')));
    rechazado(QStringLiteral("El número de expediente tiene 25 caracteres y el formato Facturae admite 20"));
    // Cleared before going on; otherwise the builds below would be refused for the length of the
    // reference and not for what they test.
    pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("ExpedienteFace"), QString());

    // The tax code of the settings in every Tax, the invoice's and the lines'.
    GuardarConfiguracion(QStringLiteral("face"), QStringLiteral("Impuesto"), QStringLiteral("02"));
    d = generado();
    // Five codes: two for the rates of the invoice and three for its written lines. A place that
    // kept a code of its own would show up in this list.
    EXPECT_EQ(todos(d, QStringLiteral("TaxTypeCode")), QStringList(5, QStringLiteral("02")));
    GuardarConfiguracion(QStringLiteral("face"), QStringLiteral("Impuesto"), QStringLiteral("ABC"));
    rechazado(QStringLiteral("El código de impuesto «ABC»"));
}

TEST_F(Facturae, PromptPaymentDiscountAndChargesInTheTotals)
{
    // The fixture's lines net 1000.00 at 21 % (64.80) and 10 % (935.20),
    // with surcharges of 5.2 % and 1.4 %.
    // Each base, VAT and surcharge in cents:
    //  2 %:   discount 20.00, bases 63.504 → 63.50 and 916.496 → 916.50,
    //         VAT 13.335 → 13.34 + 91.65, surcharges 3.302 → 3.30 + 12.831
    //         → 12.83, taxes 121.12;
    //  none:  bases 64.80 and 935.20, VAT 13.608 → 13.61 + 93.52,
    //         surcharges 3.3696 → 3.37 + 13.0928 → 13.09, taxes 123.59;
    //  0.5 %: discount 5.00, bases 64.476 → 64.48 and 930.524 → 930.52,
    //         VAT 13.5408 → 13.54 + 93.052 → 93.05, surcharges 3.35296 →
    //         3.35 + 13.02728 → 13.03, taxes 122.97.
    const struct {
        // rate is a null pointer in the cases without a discount and is read only when
        // conDescuento is true. In the last case Portes raises the amount before taxes to 1012.50,
        // but the taxes stay at 123.59, as without it, and the total is 1136.09.
        double descuento, gastos, portes;
        bool conDescuento, conCargos;
        const char *rate, *bruto, *descuentos, *cargos, *antes, *impuestos, *total;
    } casos[] = {
        {2, 0, 0, true, false, "2.00", "1000.00", "20.00", "0.0", "980.00", "121.12", "1101.12"},
        {0, 0, 0, false, false, nullptr, "1000.00", "0.0", "0.0", "1000.00", "123.59", "1123.59"},
        {0.5, 0, 0, true, false, "0.50", "1000.00", "5.00", "0.0", "995.00", "122.97", "1117.97"},
        {0, 0, 12.5, false, true, nullptr, "1000.00", "0.0", "12.50", "1012.50", "123.59", "1136.09"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descuento);
        // The fixture's header brings a discount and charges of its own, so all three are set each
        // time, zeros included.
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Descuento PP"), c.descuento);
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Gastos"), c.gastos);
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Portes"), c.portes);
        const xml::DocumentoXml d = generado();
        valido(fichero());
        const xml::NodoXml totales = d.raiz().ruta(kFactura + "InvoiceTotals");
        // With nothing to discount or charge the whole group is left out, while its total is still
        // written as 0.0.
        EXPECT_EQ(bool(totales.hijo("GeneralDiscounts")), c.conDescuento);
        if (c.conDescuento)
            EXPECT_EQ(totales.ruta("GeneralDiscounts/Discount/DiscountRate").texto(), QString::fromUtf8(c.rate));
        EXPECT_EQ(bool(totales.hijo("GeneralSurcharges")), c.conCargos);
        EXPECT_EQ(totales.hijo("TotalGrossAmount").texto(), QString::fromUtf8(c.bruto));
        EXPECT_EQ(totales.hijo("TotalGeneralDiscounts").texto(), QString::fromUtf8(c.descuentos));
        EXPECT_EQ(totales.hijo("TotalGeneralSurcharges").texto(), QString::fromUtf8(c.cargos));
        EXPECT_EQ(totales.hijo("TotalGrossAmountBeforeTaxes").texto(), QString::fromUtf8(c.antes));
        EXPECT_EQ(totales.hijo("TotalTaxOutputs").texto(), QString::fromUtf8(c.impuestos));
        EXPECT_EQ(totales.hijo("InvoiceTotal").texto(), QString::fromUtf8(c.total));
    }
}

TEST_F(Facturae, LinesAsTheFormatWantsThem)
{
    // Numbered from 5 because the fixture already uses 1 to 4. For the price of 12.3456, rounding
    // first gives 3 × 12.35 = 37.05; rounding only the product would give 37.04 and no longer
    // match the written price.
    const struct {
        int linea;
        const char* descripcion;
        double cantidad, precio, descuento;
        const char *unitario, *coste, *neto;
        bool conDescuento;
    } casos[] = {
        // A discount on a free line discounts nothing: no discount element.
        {5, "Muestra gratuita", 1, 0, 50, "0.0000", "0.00", "0.00", false},
        // A line of no quantity is still written, with zero amounts.
        {6, "Reserva", 0, 20, 0, "20.0000", "0.00", "0.00", false},
        // The price as the invoice's amounts take it (rounded to the cent),
        // so quantity × price is the line's cost.
        {7, "Laca", 3, 12.3456, 0, "12.3500", "37.05", "37.05", false},
        {8, "Mascarilla", 4, 2.5, 25, "2.5000", "10.00", "7.50", true},
    };
    for (const auto& c : casos)
        empresa->insertar(QStringLiteral("Lineas Facturas de Venta"),
                          {{QStringLiteral("Numero"), kFacturaFace}, {QStringLiteral("Linea"), c.linea},
                           {QStringLiteral("Descripcion"), QString::fromUtf8(c.descripcion)},
                           {QStringLiteral("Cantidad"), c.cantidad}, {QStringLiteral("Precio"), c.precio},
                           {QStringLiteral("Descuento"), c.descuento}, {QStringLiteral("IVA"), 21}});
    const xml::DocumentoXml d = generado();
    valido(fichero());
    const QList<xml::NodoXml> lineas = d.raiz().ruta(kFactura + "Items").hijos();
    // Three of the fixture's lines plus these four. Lines with zero amounts are written because
    // they have a description; the fixture's blank line is still left out.
    ASSERT_EQ(lineas.size(), 7);
    for (int i = 0; i < 4; ++i) {
        const auto& c = casos[i];
        // The first three positions belong to the fixture's lines, so the new ones start at index
        // 3.
        const xml::NodoXml& l = lineas[3 + i];
        SCOPED_TRACE(c.descripcion);
        EXPECT_EQ(l.hijo("ItemDescription").texto(), QString::fromUtf8(c.descripcion));
        EXPECT_EQ(l.hijo("UnitPriceWithoutTax").texto(), QString::fromUtf8(c.unitario));
        EXPECT_EQ(l.hijo("TotalCost").texto(), QString::fromUtf8(c.coste));
        EXPECT_EQ(l.hijo("GrossAmount").texto(), QString::fromUtf8(c.neto));
        EXPECT_EQ(bool(l.hijo("DiscountsAndRebates")), c.conDescuento);
    }
}

TEST_F(Facturae, TheSellersName)
{
    // A natural person takes the separate name fields if they are filled, and otherwise the
    // company name split at its spaces: the first word, the second, and all the rest, so María del
    // Carmen Ruiz gives María, del and Carmen Ruiz. Repeated and trailing spaces count for
    // nothing. A legal entity ignores the name fields. The setting is matched with its capital:
    // fisica in lower case gives J.
    const struct {
        const char* persona;
        const char* razonSocial;
        const char* nombreF;
        const char* apellido1;
        const char* apellido2;
        const char* tipo;
        QStringList nombre; // Name, FirstSurname, SecondSurname written; CorporateName for a legal entity
    } casos[] = {
        {"", "Ane Etxeberria Goikoetxea", "", "", "", "F", {"Ane", "Etxeberria", "Goikoetxea"}},
        {"Fisica", "Ane Etxeberria", "", "", "", "F", {"Ane", "Etxeberria"}},
        {"Fisica", "Ane  Etxeberria ", "", "", "", "F", {"Ane", "Etxeberria"}},
        {"Fisica", "María del Carmen Ruiz", "", "", "", "F", {"María", "del", "Carmen Ruiz"}},
        {"Fisica", "Peluquería Ane", "María Carmen", "Ruiz", "López", "F", {"María Carmen", "Ruiz", "López"}},
        {"Fisica", "Peluquería Ane", "Ane", "Ruiz", "", "F", {"Ane", "Ruiz"}},
        {"Juridica", "Peluquería Ane S.L.", "Ane", "Ruiz", "", "J", {"Peluquería Ane S.L."}},
        {"fisica", "Peluquería Ane S.L.", "", "", "", "J", {"Peluquería Ane S.L."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.razonSocial);
        GuardarConfiguracion(QStringLiteral("face"), QStringLiteral("Persona"), QString::fromUtf8(c.persona));
        // All the name fields are written in each case, empty ones too, because a leftover name or
        // surname would take the place of the company name.
        empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Razon Social]=?,[NombreF]=?,[1apellido]=?,[2apellido]=?"),
                              {QString::fromUtf8(c.razonSocial), QString::fromUtf8(c.nombreF),
                               QString::fromUtf8(c.apellido1), QString::fromUtf8(c.apellido2)});
        const xml::DocumentoXml d = generado();
        valido(fichero());
        const xml::NodoXml vendedor = d.raiz().ruta(QStringLiteral("Parties/SellerParty"));
        EXPECT_EQ(vendedor.ruta("TaxIdentification/PersonTypeCode").texto(), QString::fromUtf8(c.tipo));
        QStringList escrito;
        // The type decides which element holds the name, so the check below also shows that the
        // right one of the two was written.
        const bool fisica = QByteArray(c.tipo) == "F";
        const xml::NodoXml persona = vendedor.hijo(fisica ? "Individual" : "LegalEntity");
        ASSERT_TRUE(persona);
        // The address sits beside the name parts in the same element and is skipped. Comparing the
        // whole list checks the order too, and that an absent second surname writes no element.
        for (const xml::NodoXml& n : persona.hijos())
            if (n.nombreLocal() != QLatin1String("AddressInSpain"))
                escrito << n.texto();
        EXPECT_EQ(escrito, c.nombre);
    }
    // A natural person whose name has no surname cannot be written.
    GuardarConfiguracion(QStringLiteral("face"), QStringLiteral("Persona"), QStringLiteral("Fisica"));
    // One word has no surname to split off, and an empty name has nothing at all. The separate
    // fields are emptied so that they cannot supply the missing part.
    for (const char* nombre : {"Ane", ""}) {
        empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Razon Social]=?,[NombreF]=?,[1apellido]=?"),
                              {QString::fromUtf8(nombre), QString(), QString()});
        rechazado(QStringLiteral("necesita nombre y primer apellido"));
    }
}

TEST_F(Facturae, PostCodes)
{
    // Codes are stored as numbers for the company and the customer and as text for the centre. A
    // stored number loses its leading zero, so four digits are filled out to five: 8001 becomes
    // 08001. Zero and null both count as missing, while six digits or other characters are refused
    // with the value quoted.
    const struct {
        QVariant empresa, cliente, centro;
        const char *escritoEmpresa, *escritoCliente, *escritoCentro;
        const char* rechazo;
    } casos[] = {
        {8001, 28001, QStringLiteral("8001"), "08001", "28001", "08001", nullptr},
        {48005, 1001, QStringLiteral("48001"), "48005", "01001", "48001", nullptr},
        {0, 48001, QStringLiteral("48001"), nullptr, nullptr, nullptr, "Falta el código postal de la empresa"},
        {QVariant(), 48001, QStringLiteral("48001"), nullptr, nullptr, nullptr, "Falta el código postal de la empresa"},
        {48005, 480011, QStringLiteral("48001"), nullptr, nullptr, nullptr,
         "El código postal de el cliente en la factura («480011»)"},
        {48005, 48001, QStringLiteral("E-48"), nullptr, nullptr, nullptr,
         "El código postal de la oficina contable GE0000001 («E-48»)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa.toString().toStdString() + " " + c.cliente.toString().toStdString());
        // All three codes are set in each case, so a case after a refusal does not inherit the bad
        // one.
        empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [Codigo Postal]=?"), {c.empresa});
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Codigo Postal"), c.cliente);
        // Changes the accounting office alone, the first centre written, which is the one read
        // below; the other two centres keep their own codes.
        empresa->bd().Execute(QStringLiteral("UPDATE [ORGANISMOS] SET [PostCode]=? WHERE [CentreCode]='GE0000001'"),
                              {c.centro});
        // A null rechazo marks the cases that must build; in the others the expected texts are
        // null and must not be reached.
        if (c.rechazo) {
            rechazado(QString::fromUtf8(c.rechazo));
            continue;
        }
        const xml::DocumentoXml d = generado();
        EXPECT_EQ(en(d, "Parties/SellerParty/Individual/AddressInSpain/PostCode"), QString::fromUtf8(c.escritoEmpresa));
        EXPECT_EQ(en(d, "Parties/BuyerParty/LegalEntity/AddressInSpain/PostCode"), QString::fromUtf8(c.escritoCliente));
        EXPECT_EQ(en(d, "Parties/BuyerParty/AdministrativeCentres/AdministrativeCentre/AddressInSpain/PostCode"),
                  QString::fromUtf8(c.escritoCentro));
    }
}

TEST_F(Facturae, TheCentresOfThePublicBody)
{
    // The roles come out in a fixed order: 01 accounting office, 02 managing body, 03 processing
    // unit, 07 proposing body. An empty code drops its role and moves nothing else, and one centre
    // may fill several roles. With EntidadPublica at 0 or empty the codes are ignored, even though
    // they are stored.
    const struct {
        const char* entidad;
        const char *oficina, *gestor, *tramitadora, *proponente;
        QStringList roles; // empty with `centros` false: no AdministrativeCentres
        bool centros;
    } casos[] = {
        {"1", "GE0000001", "GE0000002", "GE0000003", "", {"01", "02", "03"}, true},
        {"1", "", "GE0000002", "", "GE0000003", {"02", "07"}, true},
        {"1", "GE0000001", "GE0000001", "GE0000001", "GE0000001", {"01", "02", "03", "07"}, true},
        {"0", "GE0000001", "GE0000002", "GE0000003", "", {}, false},
        {"", "GE0000001", "GE0000002", "GE0000003", "", {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5").arg(c.entidad, c.oficina, c.gestor, c.tramitadora, c.proponente).toStdString());
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("EntidadPublica"), QString::fromUtf8(c.entidad));
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("OficinaContable"), QString::fromUtf8(c.oficina));
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("OrganoGestor"), QString::fromUtf8(c.gestor));
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("UnidadTramitadora"), QString::fromUtf8(c.tramitadora));
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Organoproponente"), QString::fromUtf8(c.proponente));
        const xml::DocumentoXml d = generado();
        valido(fichero());
        const xml::NodoXml lista = d.raiz().ruta(QStringLiteral("Parties/BuyerParty/AdministrativeCentres"));
        EXPECT_EQ(bool(lista), c.centros);
        // Compares the whole list, so an extra, missing or misplaced centre fails.
        EXPECT_EQ(todos(d, QStringLiteral("RoleTypeCode")), c.roles);
    }
    // A centre as the format writes it: the code as stored, the rest of its
    // row in upper case, its name once more as its description.
    pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("EntidadPublica"), QStringLiteral("1"));
    // The loop's last case left EntidadPublica empty but kept GE0000001 as accounting office and
    // GE0000003 as processing unit. The step below relies on that.
    pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Organoproponente"), QStringLiteral(""));
    pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("OrganoGestor"), QStringLiteral("GE0000003"));
    const xml::DocumentoXml d = generado();
    // The second centre is the managing body, because the accounting office is still there before
    // it. Were that one empty, this position would hold the processing unit and the role would be
    // 03.
    const xml::NodoXml centro = d.raiz().ruta(QStringLiteral("Parties/BuyerParty/AdministrativeCentres")).hijos().at(1);
    const struct {
        const char *ruta, *esperado;
    } campos[] = {{"CentreCode", "GE0000003"},         {"RoleTypeCode", "02"},
                  {"Name", "OFICINA DE ÓRGANOS"},     {"AddressInSpain/Address", "CALLE ERCILLA 2"},
                  {"AddressInSpain/PostCode", "48009"}, {"AddressInSpain/Town", "BILBAO"},
                  {"AddressInSpain/Province", "BIZKAIA"}, {"AddressInSpain/CountryCode", "ESP"},
                  {"CentreDescription", "OFICINA DE ÓRGANOS"}};
    for (const auto& c : campos)
        EXPECT_EQ(centro.ruta(QString::fromUtf8(c.ruta)).texto(), QString::fromUtf8(c.esperado)) << c.ruta;
    // The buyer is always a legal entity, the centres before its name.
    const xml::NodoXml comprador = d.raiz().ruta(QStringLiteral("Parties/BuyerParty"));
    // Position counts here: the schema fixes the order of the children, and the centres come
    // second.
    EXPECT_EQ(comprador.hijos().at(1).nombreLocal(), QStringLiteral("AdministrativeCentres"));
    // The buyer's name keeps its case as stored, unlike the names of the centres.
    EXPECT_EQ(comprador.ruta("LegalEntity/CorporateName").texto(), QStringLiteral("Ayuntamiento de Ejemplo"));
    EXPECT_EQ(comprador.ruta("TaxIdentification/TaxIdentificationNumber").texto(), QStringLiteral("P4800000J"));
}

TEST_F(Facturae, ACodeWithAQuoteIsFoundAsStored)
{
    // A quote inside the code would end the text early in a query put together from pieces, so it
    // shows that the code travels as a value both when stored and when looked up.
    const QString codigo = QStringLiteral("GE'0001");
    GuardarOrganismo(empresa->bd(), {codigo, QStringLiteral("oficina de órganos"), QStringLiteral("Calle 1"),
                                     QStringLiteral("48001"), QStringLiteral("Bilbao"), QStringLiteral("Bizkaia"),
                                     QStringLiteral("ESP")});
    // GE is the beginning of stored codes and must find nothing: the match is on the whole code. A
    // column that does not exist gives an empty text and not an error. Stored lower case comes
    // back in upper case, accents included.
    const struct {
        QString codigo, columna, esperado;
    } casos[] = {
        {codigo, QStringLiteral("Name"), QStringLiteral("OFICINA DE ÓRGANOS")},
        {codigo, QStringLiteral("Town"), QStringLiteral("BILBAO")},
        {QStringLiteral("GE"), QStringLiteral("Name"), QString()},
        {codigo, QStringLiteral("NoEsColumna"), QString()},
        {QStringLiteral("GE0000001"), QStringLiteral("Name"), QStringLiteral("INTERVENCIÓN GENERAL")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(leerDatoOrganismo(c.codigo, c.columna), c.esperado) << c.codigo.toStdString() << " " << c.columna.toStdString();

    pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("OficinaContable"), codigo);
    const xml::DocumentoXml d = generado();
    // The code itself is not put in upper case or otherwise changed, and the quote comes back
    // intact from the XML. The accounting office is the first centre, hence first().
    EXPECT_EQ(todos(d, QStringLiteral("CentreCode")).first(), codigo);
    EXPECT_EQ(todos(d, QStringLiteral("CentreDescription")).first(), QStringLiteral("OFICINA DE ÓRGANOS"));
}

TEST_F(Facturae, WhatCannotMakeAWholeFileIsRefusedWithItsReason)
{
    // Each case is a small change to a good invoice and a fragment of the reason it must give. The
    // functions only run inside the loop, after the fixture has been set up again, and read
    // empresa at that moment through this, so they act on the new company and not on the one torn
    // down.
    const struct {
        const char* que;
        std::function<void()> preparar;
        const char* motivo;
    } casos[] = {
        {"an unknown centre",
         [&] { pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("UnidadTramitadora"), QStringLiteral("GE9")); },
         "El código GE9 de la unidad tramitadora no está dado de alta en Organismos Públicos"},
        {"a public body without centres",
         [&] {
             // All three codes have to be emptied: with one left, there would still be a centre to
             // write.
             for (const char* c : {"OficinaContable", "OrganoGestor", "UnidadTramitadora"})
                 pruebas::CambiarCabeceraFace(*empresa, QString::fromLatin1(c), QString());
         },
         "no tiene ningún centro administrativo"},
        {"a customer not in Clientes", [&] { pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Cliente"), 99); },
         "El cliente 99 de la factura no existe en Clientes"},
        {"a customer without NIF", [&] { empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [NIF]=''")); },
         "El cliente 5 de la factura no tiene NIF"},
        {"an invoice not issued", [&] { pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("SerieE"), QVariant()); },
         "no está emitida"},
        {"an invoice in pesetas", [&] { pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Moneda"), 1); },
         "no está en euros"},
        {"a company without NIF", [&] { empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [NIF]=NULL")); },
         "Falta el NIF de la empresa"},
        {"a country that is no code",
         [&] { empresa->bd().Execute(QStringLiteral("UPDATE [ORGANISMOS] SET [CountryCode]='España'")); },
         "debe ser de tres letras"},
        {"a charged line without description",
         [&] {
             empresa->bd().Execute(QStringLiteral("UPDATE [Lineas Facturas de Venta] SET [Descripcion]='' WHERE [Linea]=3"));
         },
         "La línea 3 de la factura tiene importe y no tiene descripción"},
        // Figures no sale can have, stored by some other way than the windows.
        {"a price past any sale",
         [&] { empresa->bd().Execute(QStringLiteral("UPDATE [Lineas Facturas de Venta] SET [Precio]=1e12 WHERE [Linea]=4")); },
         "La factura 100001 no se puede escribir en Facturae. El precio de la línea 4 no es válido."},
        {"a negative discount",
         [&] { empresa->bd().Execute(QStringLiteral("UPDATE [Lineas Facturas de Venta] SET [Descuento]=-10 WHERE [Linea]=1")); },
         "El descuento de la línea 1 no es válido."},
        {"infinite carriage",
         [&] { pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Portes"), std::numeric_limits<double>::infinity()); },
         "El importe de los portes no es válido."},
        // Texts stored before the windows refused them: a control character
        // would make the file malformed, a NUL would cut the text.
        {"a control character in a line's description",
         [&] {
             empresa->bd().Execute(QStringLiteral("UPDATE [Lineas Facturas de Venta] SET [Descripcion]=? WHERE [Linea]=3"),
                                   {QStringLiteral("Champú\x01")});
         },
         "La descripción de la línea 3 tiene un carácter que no se puede escribir en el fichero Facturae."},
        {"a NUL in the address of the invoice",
         [&] {
             pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("Domicilio"),
                                          QStringLiteral("Plaza") + QChar(0) + QStringLiteral("Mayor 1"));
         },
         "tiene un carácter que no se puede escribir en el fichero Facturae."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Starts each case from the untouched invoice, so one refusal cannot hide another. The
        // pair keeps the calls balanced: this closes the set-up made before the test, and the last
        // SetUp() is closed by the test framework.
        TearDown();
        SetUp();
        c.preparar();
        rechazado(QString::fromUtf8(c.motivo));
        // A refused build must stop before writing, and the fresh fixture means that no file from
        // another case can be found here.
        EXPECT_FALSE(QFileInfo::exists(fichero())) << "nothing written";
    }
    EXPECT_FALSE(generarFacturae(4711).correcto) << "no such invoice";
}

TEST_F(Facturae, ACertificateThatDoesNotSignLeavesNoSignedCopy)
{
    // A signed copy from an earlier build goes as soon as the file is built
    // again: it would otherwise stand beside a file it does not sign.
    conCertificado();
    // Shows that the certificate signs as configured; without this the absence of a signed copy
    // further down would prove nothing.
    ASSERT_TRUE(generarFacturae(kFacturaFace).correcto);
    ASSERT_TRUE(QFileInfo::exists(firmado()));

    // Each case spoils one setting and leaves the other good: the first keeps the certificate file
    // and changes the stored password, the second keeps the password and names a file that is not
    // there.
    const struct {
        const char* que;
        std::function<void()> preparar;
        const char* motivo;
    } casos[] = {
        {"wrong password", [&] { GuardarClaveCertificado(QStringLiteral("otra")); }, "contraseña"},
        {"missing certificate file",
         [&] {
             GuardarConfiguracion(QStringLiteral("Firma"), QStringLiteral("FicheroFirma"),
                                  carpeta.ruta(QStringLiteral("no-existe.pfx")));
         },
         "no-existe.pfx"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Puts back what the previous case spoiled. The build that follows leaves a signed copy on
        // disk, so its absence at the end means that it was removed.
        conCertificado();
        ASSERT_TRUE(generarFacturae(kFacturaFace).correcto);
        c.preparar();
        const ResultadoFacturae r = generarFacturae(kFacturaFace);
        // A false result does not mean that nothing was written: here the unsigned file is there
        // and the signature alone is missing, which the reason says.
        EXPECT_FALSE(r.correcto);
        EXPECT_TRUE(r.motivo.contains(QStringLiteral("no se ha firmado"))) << r.motivo.toStdString();
        EXPECT_TRUE(r.motivo.contains(QString::fromUtf8(c.motivo), Qt::CaseInsensitive)) << r.motivo.toStdString();
        // The reason is shown to the user, so the password must not be quoted in it.
        EXPECT_FALSE(r.motivo.contains(kClave));
        EXPECT_TRUE(QFileInfo::exists(fichero())) << "the unsigned file stays";
        EXPECT_FALSE(QFileInfo::exists(firmado()));
    }
    // Without a certificate the file is written alone, and the earlier
    // signed copy goes too.
    conCertificado();
    ASSERT_TRUE(generarFacturae(kFacturaFace).correcto);
    // Emptying the path is enough to stop signing; the stored password stays and does no harm. The
    // build then counts as correct, unlike one with a certificate that fails.
    GuardarConfiguracion(QStringLiteral("Firma"), QStringLiteral("FicheroFirma"), QString());
    EXPECT_TRUE(generarFacturae(kFacturaFace).correcto);
    EXPECT_FALSE(QFileInfo::exists(firmado()));
}

TEST_F(Facturae, BuildingAgainReplacesTheFile)
{
    generado();
    pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("OperacionFace"), QStringLiteral("PED-999"));
    const xml::DocumentoXml d = generado();
    EXPECT_EQ(en(d, kFactura + "InvoiceIssueData/ReceiverTransactionReference"), QStringLiteral("PED-999"));
    // The exact list of files shows that building twice leaves no second copy, temporary file or
    // signed copy beside the first.
    EXPECT_EQ(QDir(CarpetaFace()).entryList(QDir::Files), QStringList({"100001.xml"}));
}

TEST_F(Facturae, ADeliveryNoteLineStandsForTheNotesLines)
{
    // Line 3 becomes a reference to delivery note 200001, which holds the
    // same sale: the file and its totals stay as they were.
    empresa->insertar(QStringLiteral("Cabecera Albaranes de Venta"),
                      {{QStringLiteral("Numero"), 200001}, {QStringLiteral("Cliente"), 5}, {QStringLiteral("Moneda"), 2}});
    empresa->insertar(QStringLiteral("Lineas Albaranes de Venta"),
                      {{QStringLiteral("Numero"), 200001},
                       {QStringLiteral("Linea"), 1},
                       {QStringLiteral("Articulo"), QStringLiteral("ART3")},
                       {QStringLiteral("Descripcion"), QStringLiteral("Champú reparador")},
                       {QStringLiteral("Cantidad"), 3},
                       {QStringLiteral("Precio"), 15.6},
                       {QStringLiteral("IVA"), 21},
                       {QStringLiteral("RE"), 5.2}});
    // The reference is in the article, which carries the note's number. Quantity and price become
    // zero so that the sale is counted once, through the note's line.
    empresa->bd().Execute(QStringLiteral("UPDATE [Lineas Facturas de Venta] SET [Articulo]='ALBARAN 200001',"
                                         "[Descripcion]='Albarán nº 200001',[Cantidad]=0,[Precio]=0 WHERE [Linea]=3"));
    const xml::DocumentoXml d = generado();
    valido(fichero());
    // The note's line takes the place of the reference, between the same neighbours, and the
    // reference's own description is not written.
    EXPECT_EQ(todos(d, QStringLiteral("ItemDescription")),
              QStringList({"Tinte profesional", "Champú reparador", "Curso de formación"}));
    EXPECT_EQ(en(d, kTotales + "InvoiceTotal"), QStringLiteral("1118.62"));
}
