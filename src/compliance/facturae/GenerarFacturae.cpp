/*
 * Builds the Facturae 3.2.2 XML of one sales invoice, saves it in the company's Face folder and
 * signs it when a certificate is configured. generarFacturae calls Construir, which reads the
 * header, company, customer, centres and lines, and writes them through Constructor. Constructor
 * collects the reasons against the file in faltas, and a single reason is enough for nothing to be
 * saved. The totals are added up in whole cents from the figures written and compared with the
 * totals engine before the document is accepted. Saving comes after building, and signing after
 * saving, because the signature is made from the stored file.
 */
#include "compliance/facturae/GenerarFacturae.h"

#include "compliance/facturae/Organismos.h"
#include "compliance/facturae/moduloFace.h"
#include "compliance/tbai/AjustesTbai.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "platform/CaracteresTexto.h"
#include "platform/Errores.h"
#include "platform/firma/LibreriaFirma.h"
#include "platform/xml/DocumentoXml.h"
#include "printing/CifrasDocumento.h"
#include "printing/ImportesLinea.h"
#include "printing/modImportes.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "schema/ClasesDocumento.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace brv {

namespace {

// This text is the document class given to the totals engine and to LeerLineas, and it also marks
// the invoice itself as already being read.
const QString kFacturasVenta = QStringLiteral("Facturas de Venta");
// The namespace names version 3.2.2 of the format, the same version written in SchemaVersion, so
// the two must change together.
const QString kEspacioFacturae = QStringLiteral("http://www.facturae.gob.es/formato/Versiones/Facturaev3_2_2.xml");
const QString kEspacioFirma = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// The longest text the format takes in the elements that hold the data of
// the company, the customer, the public body and the invoice.
constexpr int kTexto10 = 10, kTexto20 = 20, kTexto30 = 30, kTexto40 = 40, kTexto50 = 50, kTexto80 = 80,
              kTexto2500 = 2500;

// An amount, quantity or rate with two decimals and a point.
QString importe(double v) { return formatearDecimalXml(QVariant(v)); }

// A figure the format takes with up to eight decimals, written whole: two
// decimals at least, as many more as it has (1,5 × 6,67 is "10.005").
QString exacto(double v)
{
    QString t = formatearDecimalXml8(QVariant(v));
    // The test on the point's position stops the trimming at two decimals: "2.50000000" shrinks to
    // "2.50" and stays there, though it still ends in a zero, and "10.00500000" becomes "10.005".
    while (t.endsWith(QLatin1Char('0')) && t.indexOf(QLatin1Char('.')) < t.size() - 3)
        t.chop(1);
    return t;
}

// Cents of an amount of the invoice, and an amount written from its cents.
qint64 centimos(double v) { return std::llround(Redondear(v, 2) * 100); }
// Sums are kept in cents because whole numbers add and compare exactly where doubles may not.
// centimos rounds instead of truncating, since 19.99 * 100 can come out just below 1999;
// deCentimos turns 1999 back into "19.99".
QString deCentimos(qint64 c) { return importe(double(c) / 100); }

// A rate in its plain form: 21 is "21", 5.5 is "5.5" (to two decimals).
QString tipoSimple(double tipo)
{
    QString t = importe(tipo);
    // The point ends this loop, so zeros of the whole part are never removed: "10.00" becomes
    // "10." here and "10" after the last step, and "0.00" becomes "0".
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

// Null becomes an empty text, so the checks further down need to test only for emptiness. Inside
// Constructor this function has to be called as brv::texto, because the member of the same name
// hides it.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// One line of the invoice as the file writes it: its description and the
// values the totals engine prices it with.
struct LineaFactura {
    QString descripcion;
    LineaTotales valores;
};

// The lines of a document in ascending Linea order; a delivery-note
// reference line stands for the note's own lines, as it does in the
// invoice's totals (a note already being read adds nothing again).
void LeerLineas(dao::Database& bd, const QString& clase, qint32 numero, std::set<std::pair<QString, qint32>>& enCurso,
                std::vector<LineaFactura>& lineas)
{
    // This class is used both to recognise reference lines and to read the note they point to.
    // When there is no such class for this document, every line is taken as an ordinary one.
    const QString claseNotas = ClaseAlbaranDelLado(clase);
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Articulo],[Descripcion],[Cantidad],[Precio],[Descuento],[IVA],[RE] FROM [%1] "
                       "WHERE [Numero]=? ORDER BY [Linea]")
            .arg(LineaDocumento(clase)),
        {numero}, dao::dbOpenSnapshot);
    // Lines are added in reading order and a note's lines go in at the place of its reference, so
    // the list, and later the Items element, follows the order of the document.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString articulo = rs.texto(0);
        if (!claseNotas.isEmpty() && TipoLineaDocumento(articulo) == QLatin1String("albaran")) {
            const auto clave = std::make_pair(claseNotas, NumeroAlbaranReferenciado(articulo));
            // The insertion is both the test and the mark. Marks are never taken out, so a note
            // that refers back to itself ends the recursion, and a note named on two lines of the
            // invoice gives its lines once.
            if (enCurso.insert(clave).second)
                LeerLineas(bd, claseNotas, clave.second, enCurso, lineas);
            continue;
        }
        LineaFactura l;
        l.descripcion = rs.texto(1);
        // The article goes over as the raw value, not the text used above to recognise reference
        // lines, because these fields are the input of CalcularImportesLinea.
        l.valores.Articulo = rs.value(0);
        l.valores.Cantidad = rs.doble(2);
        l.valores.Precio = rs.doble(3);
        l.valores.Descuento = rs.doble(4);
        l.valores.IVA = rs.doble(5);
        l.valores.RE = rs.doble(6);
        lineas.push_back(std::move(l));
    }
}

// The text with its first letter in capitals ("el domicilio" → "El domicilio").
QString Mayuscula(const QString& t) { return t.isEmpty() ? t : t.left(1).toUpper() + t.mid(1); }

// Builds the document and keeps every reason it cannot be a valid file.
class Constructor {
public:
    // Adding a reason doesn't stop the writing, so one attempt can tell the user several things to
    // correct. Construir looks at this list at its end and refuses the document if it holds
    // anything.
    QStringList faltas;

    // A text element; a text longer than the format takes, or one the file
    // cannot hold whole (a control character), is a reason.
    xml::NodoXml texto(xml::NodoXml padre, const QString& nombre, const QString& valor, int maximo,
                       const QString& dato)
    {
        // This check comes before the length check and returns an empty element, so the offending
        // text never reaches the XML library, which would refuse it with TextoXmlNoValido and a
        // message that doesn't say which datum is wrong.
        if (CaracterNoValido(valor, true) >= 0) {
            faltas << QStringLiteral("%1 tiene un carácter que no se puede escribir en el fichero Facturae.")
                          .arg(Mayuscula(dato));
            return padre.anadir(nombre);
        }
        // A text that is too long is reported and not cut, so the file never carries a shortened
        // name or address. The value is still written, which does no harm because the reason keeps
        // the document from being saved.
        if (valor.size() > maximo)
            faltas << QStringLiteral("%1 tiene %2 caracteres y el formato Facturae admite %3: «%4».")
                          .arg(dato)
                          .arg(valor.size())
                          .arg(maximo)
                          .arg(valor);
        return padre.anadir(nombre, valor);
    }

    // The same for a value the format cannot do without.
    xml::NodoXml requerido(xml::NodoXml padre, const QString& nombre, const QString& valor, int maximo,
                           const QString& dato)
    {
        // Blanks alone count as missing. The element is written all the same, so that texto can
        // make its own checks and the caller always gets a node back. The parameter dato needs its
        // article in lower case, as in "Falta el NIF de la empresa."
        if (valor.trimmed().isEmpty())
            faltas << QStringLiteral("Falta %1.").arg(dato);
        return texto(padre, nombre, valor, maximo, dato);
    }

    // A Spanish post code: a number written with five digits (8001 is
    // 08001); a text of five digits as it stands. Anything else (none, 0,
    // six digits, letters) is a reason.
    void codigoPostal(xml::NodoXml padre, const QVariant& valor, const QString& de)
    {
        const QString t = brv::texto(valor).trimmed();
        bool esNumero = false;
        const qlonglong n = t.toLongLong(&esNumero);
        QString cp = t;
        // The width of five only pads: 8001 becomes "08001", while 123456 keeps its six digits and
        // fails the pattern below. A negative number stays as typed, so the message shows what the
        // user entered.
        if (esNumero)
            cp = n < 0 ? t : QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        static const QRegularExpression cincoCifras(QStringLiteral("^[0-9]{5}$"));
        // Zero is reported as missing and not as badly formed, and that includes "00000", which
        // also reads as the number 0.
        if (t.isEmpty() || (esNumero && n == 0))
            faltas << QStringLiteral("Falta el código postal de %1.").arg(de);
        else if (!cincoCifras.match(cp).hasMatch())
            faltas << QStringLiteral("El código postal de %1 («%2») no es un código postal español de cinco cifras.")
                          .arg(de, t);
        padre.anadir(QStringLiteral("PostCode"), cp);
    }

    // AddressInSpain of a party or a centre.
    void direccion(xml::NodoXml padre, const QString& domicilio, const QVariant& codigoPostal,
                   const QString& poblacion, const QString& provincia, const QString& pais, const QString& de)
    {
        xml::NodoXml d = padre.anadir(QStringLiteral("AddressInSpain"));
        requerido(d, QStringLiteral("Address"), domicilio, kTexto80, QStringLiteral("el domicilio de %1").arg(de));
        // The parameter codigoPostal hides the method of the same name, so the call needs
        // "this->". The code is passed on as a QVariant because the column may hold a number or a
        // text.
        this->codigoPostal(d, codigoPostal, de);
        requerido(d, QStringLiteral("Town"), poblacion, kTexto50, QStringLiteral("la población de %1").arg(de));
        requerido(d, QStringLiteral("Province"), provincia, kTexto20, QStringLiteral("la provincia de %1").arg(de));
        // The pattern takes capitals only, so callers with a code typed by a user must convert it
        // first, as is done for the centres: "esp" would be refused and "ESP" passes.
        static const QRegularExpression tresLetras(QStringLiteral("^[A-Z]{3}$"));
        if (!tresLetras.match(pais).hasMatch())
            faltas << QStringLiteral("El código de país de %1 («%2») debe ser de tres letras, como ESP.").arg(de, pais);
        d.anadir(QStringLiteral("CountryCode"), pais);
    }
};

// The given name and surnames of a natural-person seller: the company's own
// given name and first surname when both are filled in, else the words of
// its legal name (one blank or more between words), the third word and any
// after it making the second surname.
struct NombrePersona {
    QString nombre, apellido1, apellido2;
};
NombrePersona NombreDelTitular(const QString& nombreF, const QString& ape1, const QString& ape2,
                               const QString& razonSocial)
{
    // Both the given name and the first surname are needed to use the company's own columns. With
    // just one of them filled, all three are ignored, the second surname included, and the legal
    // name is split instead.
    if (!nombreF.trimmed().isEmpty() && !ape1.trimmed().isEmpty())
        return {nombreF.trimmed(), ape1.trimmed(), ape2.trimmed()};
    const QStringList palabras = razonSocial.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    NombrePersona n;
    // A word that isn't there gives an empty text, which the caller reports. "UNO DOS TRES CUATRO"
    // gives the name UNO, the first surname DOS and the second surname "TRES CUATRO"; a single
    // word leaves the first surname empty.
    n.nombre = palabras.value(0);
    n.apellido1 = palabras.value(1);
    n.apellido2 = palabras.mid(2).join(QLatin1Char(' '));
    return n;
}

// Ties a header column of the invoice to the role its centre has in the file and to the words,
// with their article, that name it in messages.
struct Centro {
    const char* columna;
    const char* rol;
    const char* nombre;
};
// The order of this table is the order in which the centres are written. The texts are UTF-8 and
// are read with fromUtf8, which "el órgano gestor" needs for its accent.
constexpr Centro kCentros[] = {{"OficinaContable", "01", "la oficina contable"},
                               {"OrganoGestor", "02", "el órgano gestor"},
                               {"UnidadTramitadora", "03", "la unidad tramitadora"},
                               {"Organoproponente", "07", "el órgano proponente"}};

QString CarpetaFaceDe(const dao::Database& bd)
{
    // The folder hangs from the company's own file, so each company has its own. The global path
    // serves when no database is open, since CarpetaFace doesn't require one, unlike
    // generarFacturae.
    const QString fichero = bd.isOpen() ? bd.Name() : FicheroEmpresa;
    return CarpetaEmpresa(fichero) + QStringLiteral("/Face");
}

ResultadoFacturae Fallo(const QString& motivo, const QString& fichero = QString())
{
    // The result's correcto is not touched here: the places that set it to true are the end of
    // Construir and the two successful ends of generarFacturae.
    ResultadoFacturae r;
    r.motivo = motivo;
    r.fichero = fichero;
    return r;
}

// Writes the document of the invoice, or gives the reasons it cannot.
ResultadoFacturae Construir(dao::Database& bd, qint32 numero, xml::DocumentoXml& doc)
{
    // Problems that leave nothing sensible to build, such as no invoice, another currency or no
    // customer, return at once through Fallo. The rest are gathered in c.faltas while the writing
    // goes on.
    Constructor c;
    const AjustesTbai ajustes = AjustesTbai::Leer();

    // The invoice's figures, from the one totals computation of the document.
    const TotalesDocumento t = CalcularTotalesDocumento(numero, kFacturasVenta);
    if (!t.existe)
        return Fallo(QStringLiteral("No existe la factura %1.").arg(numero));
    // The value 2 is the euro here, and the same 2 is given to decimalesMoneda when the lines are
    // priced. The amounts are written with EUR and are not converted, so another currency has to
    // stop here.
    if (t.moneda_documento != 2)
        return Fallo(QStringLiteral("La factura %1 no está en euros: el fichero Facturae se escribe en euros.").arg(numero));
    // A figure no sale can have makes no file.
    try {
        ExigirCifrasDocumentoGuardado(bd, numero, kFacturasVenta, AjustesImportesEmpresa());
    } catch (const DatoNoValido& e) {
        return Fallo(QStringLiteral("La factura %1 no se puede escribir en Facturae. %2").arg(numero).arg(e.descripcion()));
    }

    dao::Recordset cab = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Cabecera Facturas de Venta] WHERE [Numero]=?"),
                                          {numero}, dao::dbOpenSnapshot);
    if (cab.Eof())
        return Fallo(QStringLiteral("No existe la factura %1.").arg(numero));
    // A column the table doesn't have answers null, which the code below reads as blank text, as 0
    // or as an invalid date, just like an unfilled one. It reads the current row, so cab must not
    // be moved while this is in use.
    auto columna = [&cab](const char* nombre) {
        const QString n = QString::fromUtf8(nombre);
        return cab.hasField(n) ? cab(n) : QVariant();
    };
    dao::Recordset emp = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Datos Empresa]"), dao::dbOpenSnapshot);
    if (emp.Eof())
        return Fallo(QStringLiteral("Faltan los datos de la empresa."));
    // Does the same for the company's row but gives text, which would lose the difference between
    // a number and a text; the post code is therefore read from emp directly further down.
    auto empresa = [&emp](const char* nombre) {
        const QString n = QString::fromUtf8(nombre);
        return emp.hasField(n) ? texto(emp(n)) : QString();
    };

    const QString serie = texto(columna("SerieE"));
    const qint32 numeroE = columna("NumeroE").toInt();
    // The parameter numero is the internal number, which exists before the invoice is issued. The
    // series and number that the receiver sees are SerieE and NumeroE, and without both there is
    // nothing to identify the invoice by.
    if (serie.isEmpty() || numeroE == 0)
        return Fallo(QStringLiteral("La factura %1 no está emitida: no tiene serie ni número de factura.").arg(numero));

    // The customer's tax number; a customer that is not there, or has no tax
    // number, can receive no e-invoice.
    const QVariant cliente = columna("Cliente");
    QString nifCliente;
    // The return value tells a customer that doesn't exist from one whose tax number is empty, and
    // each gets its own message.
    const bool hayCliente = bd.PrimeraFila(QStringLiteral("SELECT [NIF] FROM [Clientes] WHERE [Codigo]=?"), {cliente},
                                           [&](const dao::FilaLeida& f) { nifCliente = f.texto(0); });
    if (!hayCliente)
        return Fallo(QStringLiteral("El cliente %1 de la factura no existe en Clientes.").arg(texto(cliente)));
    if (nifCliente.trimmed().isEmpty())
        return Fallo(QStringLiteral("El cliente %1 de la factura no tiene NIF.").arg(texto(cliente)));

    QString codigoImpuesto = ajustes.impuesto();
    static const QRegularExpression codigoFacturae(QStringLiteral("^(0[1-9]|1[0-9]|2[0-9])$"));
    // A wrong setting is only noted, so the remaining checks still run. "00", "30" and "1" are
    // refused, because the code needs two digits from 01 to 29.
    if (!codigoFacturae.match(codigoImpuesto).hasMatch())
        c.faltas << QStringLiteral("El código de impuesto «%1» de la configuración no es un código Facturae (01 a 29).")
                        .arg(codigoImpuesto);

    // Public-body centres: each filled column is one centre, which must be
    // registered in ORGANISMOS.
    const bool entidadPublica = texto(columna("EntidadPublica")) == QLatin1String("1");
    // The pointers lead into kCentros, a constant table that outlives this list. Collecting the
    // centres first lets an invoice without any be refused before the document is begun.
    std::vector<std::pair<const Centro*, QString>> centros;
    if (entidadPublica) {
        for (const Centro& centro : kCentros) {
            const QString codigo = texto(columna(centro.columna));
            if (!codigo.isEmpty())
                centros.emplace_back(&centro, codigo);
        }
        if (centros.empty())
            return Fallo(QStringLiteral("La factura es para una entidad pública y no tiene ningún centro "
                                        "administrativo: escriba al menos la oficina contable, el órgano gestor y la "
                                        "unidad tramitadora."));
    }

    // The document is created after the early returns, so until here the caller's doc is
    // untouched. From here on it may hold a partly valid document, and the caller must look at
    // correcto before using it.
    doc = xml::DocumentoXml::Nuevo(QStringLiteral("Facturae"), kEspacioFacturae, QStringLiteral("fe"));
    xml::NodoXml raiz = doc.raiz();
    raiz.declararEspacio(QStringLiteral("ds"), kEspacioFirma);

    // This total comes from the totals engine, while InvoiceTotal is added up later from the
    // written lines and taxes. The comparison in the totals block is what makes the two agree in
    // an accepted file.
    const QString total = importe(t.imp_total);

    // File header.
    xml::NodoXml cabecera = raiz.anadir(QStringLiteral("FileHeader"));
    cabecera.anadir(QStringLiteral("SchemaVersion"), QStringLiteral("3.2.2"));
    cabecera.anadir(QStringLiteral("Modality"), QStringLiteral("I"));
    cabecera.anadir(QStringLiteral("InvoiceIssuerType"), QStringLiteral("EM"));
    xml::NodoXml lote = cabecera.anadir(QStringLiteral("Batch"));
    // Series "A" and number 15 give "A - 15".
    lote.anadir(QStringLiteral("BatchIdentifier"), serie + QStringLiteral(" - ") + QString::number(numeroE));
    lote.anadir(QStringLiteral("InvoicesCount"), QStringLiteral("1"));
    // The batch holds this one invoice, and nothing is withheld or paid in advance in this file,
    // so the three amounts are the same.
    for (const char* nombre : {"TotalInvoicesAmount", "TotalOutstandingAmount", "TotalExecutableAmount"})
        lote.anadir(QString::fromUtf8(nombre)).anadir(QStringLiteral("TotalAmount"), total);
    lote.anadir(QStringLiteral("InvoiceCurrencyCode"), QStringLiteral("EUR"));

    // Seller.
    xml::NodoXml partes = raiz.anadir(QStringLiteral("Parties"));
    xml::NodoXml vendedor = partes.anadir(QStringLiteral("SellerParty"));
    // This decides both the type code and whether Individual or LegalEntity is written. The two
    // have to agree, so both depend on this one value.
    const bool fisica = ajustes.personaFisica(empresa("NIF"));
    {
        xml::NodoXml id = vendedor.anadir(QStringLiteral("TaxIdentification"));
        id.anadir(QStringLiteral("PersonTypeCode"), fisica ? QStringLiteral("F") : QStringLiteral("J"));
        id.anadir(QStringLiteral("ResidenceTypeCode"), QStringLiteral("R"));
        c.requerido(id, QStringLiteral("TaxIdentificationNumber"), empresa("NIF"), kTexto30,
                    QStringLiteral("el NIF de la empresa"));
    }
    // Declared before the branch because the address goes inside whichever element is created. A
    // node is a handle: children added through a copy of it, as direccion does, end up in the same
    // document.
    xml::NodoXml persona;
    const QString razonSocial = empresa("Razon Social");
    if (fisica) {
        persona = vendedor.anadir(QStringLiteral("Individual"));
        const NombrePersona n =
            NombreDelTitular(empresa("NombreF"), empresa("1apellido"), empresa("2apellido"), razonSocial);
        if (n.nombre.isEmpty() || n.apellido1.isEmpty())
            c.faltas << QStringLiteral("El titular es una persona física y su nombre necesita nombre y primer "
                                       "apellido: escríbalos en los datos de la empresa.");
        // These calls use texto and not requerido because a missing name or surname has just been
        // reported, and requerido would report it a second time.
        c.texto(persona, QStringLiteral("Name"), n.nombre, kTexto40, QStringLiteral("El nombre del titular"));
        c.texto(persona, QStringLiteral("FirstSurname"), n.apellido1, kTexto40,
                QStringLiteral("El primer apellido del titular"));
        if (!n.apellido2.isEmpty())
            c.texto(persona, QStringLiteral("SecondSurname"), n.apellido2, kTexto40,
                    QStringLiteral("El segundo apellido del titular"));
    } else {
        persona = vendedor.anadir(QStringLiteral("LegalEntity"));
        c.requerido(persona, QStringLiteral("CorporateName"), razonSocial, kTexto80,
                    QStringLiteral("la razón social de la empresa"));
    }
    // The post code is handed over as it is stored, or as null when the column doesn't exist, and
    // codigoPostal then reports it as missing.
    c.direccion(persona, empresa("Domicilio"), emp.hasField(QStringLiteral("Codigo Postal")) ? emp(QStringLiteral("Codigo Postal")) : QVariant(),
                empresa("Poblacion"), empresa("Provincia"), QStringLiteral("ESP"), QStringLiteral("la empresa"));

    // Buyer, with the public body's centres.
    xml::NodoXml comprador = partes.anadir(QStringLiteral("BuyerParty"));
    {
        xml::NodoXml id = comprador.anadir(QStringLiteral("TaxIdentification"));
        // This code goes with the LegalEntity element that holds the buyer's name and address
        // further down, so a change to one needs a change to the other.
        id.anadir(QStringLiteral("PersonTypeCode"), QStringLiteral("J"));
        id.anadir(QStringLiteral("ResidenceTypeCode"), QStringLiteral("R"));
        c.texto(id, QStringLiteral("TaxIdentificationNumber"), nifCliente, kTexto30, QStringLiteral("El NIF del cliente"));
    }
    if (entidadPublica) {
        xml::NodoXml lista = comprador.anadir(QStringLiteral("AdministrativeCentres"));
        for (const auto& [centro, codigo] : centros) {
            // Joins the centre's words and its code, as in "la oficina contable" followed by the
            // code, so that each message says which of the four centres it is about.
            const QString de = QStringLiteral("%1 %2").arg(QString::fromUtf8(centro->nombre), codigo);
            const std::optional<Organismo> o = LeerOrganismo(bd, codigo);
            // An unregistered centre is left out whole, since there would be no name or address to
            // write, and the loop goes on so that other unregistered centres are reported too.
            if (!o) {
                c.faltas << QStringLiteral("El código %1 de %2 no está dado de alta en Organismos Públicos.")
                                .arg(codigo, QString::fromUtf8(centro->nombre));
                continue;
            }
            xml::NodoXml a = lista.anadir(QStringLiteral("AdministrativeCentre"));
            c.texto(a, QStringLiteral("CentreCode"), codigo, kTexto10, QStringLiteral("El código de %1").arg(de));
            a.anadir(QStringLiteral("RoleTypeCode"), QString::fromUtf8(centro->rol));
            const QString nombre = o->Name.toUpper();
            c.texto(a, QStringLiteral("Name"), nombre, kTexto40, QStringLiteral("El nombre de %1").arg(de));
            // The capitals matter most for the country: direccion accepts three capital letters,
            // so a centre stored as "esp" passes thanks to this conversion.
            c.direccion(a, o->Address.toUpper(), o->PostCode, o->Town.toUpper(), o->Province.toUpper(),
                        o->CountryCode.toUpper(), de);
            c.texto(a, QStringLiteral("CentreDescription"), nombre, kTexto2500, QStringLiteral("El nombre de %1").arg(de));
        }
    }
    {
        // Facturae fixes the order of elements, and in the buyer the centres come before
        // LegalEntity, so these two blocks can't be exchanged.
        xml::NodoXml entidad = comprador.anadir(QStringLiteral("LegalEntity"));
        // The name and address come from the invoice header, not from the customer's record, so
        // later changes to that record don't alter them. The tax number is the one datum taken
        // from Clientes.
        c.requerido(entidad, QStringLiteral("CorporateName"), texto(columna("Razon Social")), kTexto80,
                    QStringLiteral("la razón social del cliente en la factura"));
        c.direccion(entidad, texto(columna("Domicilio")), columna("Codigo Postal"), texto(columna("Poblacion")),
                    texto(columna("Provincia")), QStringLiteral("ESP"), QStringLiteral("el cliente en la factura"));
    }

    // The invoice.
    xml::NodoXml factura = raiz.anadir(QStringLiteral("Invoices")).anadir(QStringLiteral("Invoice"));
    {
        xml::NodoXml h = factura.anadir(QStringLiteral("InvoiceHeader"));
        h.anadir(QStringLiteral("InvoiceNumber"), QString::number(numeroE));
        c.texto(h, QStringLiteral("InvoiceSeriesCode"), serie, kTexto20, QStringLiteral("La serie de la factura"));
        h.anadir(QStringLiteral("InvoiceDocumentType"), QStringLiteral("FC"));
        h.anadir(QStringLiteral("InvoiceClass"), QStringLiteral("OO"));
    }
    {
        xml::NodoXml e = factura.anadir(QStringLiteral("InvoiceIssueData"));
        // An invalid date formats as an empty text, so IssueDate would be written empty; the
        // reason added below keeps such a document from being saved.
        const QDate fecha = columna("Fecha").toDate();
        if (!fecha.isValid())
            c.faltas << QStringLiteral("La factura no tiene fecha.");
        e.anadir(QStringLiteral("IssueDate"), fecha.toString(QStringLiteral("yyyy-MM-dd")));
        e.anadir(QStringLiteral("InvoiceCurrencyCode"), QStringLiteral("EUR"));
        e.anadir(QStringLiteral("TaxCurrencyCode"), QStringLiteral("EUR"));
        e.anadir(QStringLiteral("LanguageName"), QStringLiteral("es"));
        // The two references are optional and their elements are left out when blank, since an
        // empty element would still count as present.
        const QString operacion = texto(columna("OperacionFace"));
        if (!operacion.isEmpty())
            c.texto(e, QStringLiteral("ReceiverTransactionReference"), operacion, kTexto20,
                    QStringLiteral("La referencia de operación, pedido o contrato"));
        const QString expediente = texto(columna("ExpedienteFace"));
        if (!expediente.isEmpty())
            c.texto(e, QStringLiteral("FileReference"), expediente, kTexto20, QStringLiteral("El número de expediente"));
    }

    // Taxes: each VAT rate with the equivalence surcharge that goes with it;
    // a surcharge that goes with no single VAT rate in a Tax of its own.
    auto recargo = [](xml::NodoXml tax, const TramoRecargo* re) {
        // A null pointer means the row has no surcharge, and then neither of the two elements is
        // written.
        if (!re)
            return;
        tax.anadir(QStringLiteral("EquivalenceSurcharge"), importe(re->tipo));
        tax.anadir(QStringLiteral("EquivalenceSurchargeAmount")).anadir(QStringLiteral("TotalAmount"), importe(re->cuota));
    };
    // Adds up the tax amounts in cents exactly as they are written below, so that TotalTaxOutputs
    // equals the sum of the Tax elements and takes part in the comparison with the invoice's
    // total.
    qint64 impuestosEscritos = 0;
    {
        xml::NodoXml impuestos = factura.anadir(QStringLiteral("TaxesOutputs"));
        for (const FilaDesglose& fila : FilasDesglose(t.desglose)) {
            // A rate only blank lines carry adds nothing: no Tax for it.
            if (fila.base == 0 && (!fila.iva || fila.iva->cuota == 0) && (!fila.recargo || fila.recargo->cuota == 0))
                continue;
            xml::NodoXml tax = impuestos.anadir(QStringLiteral("Tax"));
            tax.anadir(QStringLiteral("TaxTypeCode"), codigoImpuesto);
            // A row without VAT, which is a surcharge standing on its own, is written with rate 0
            // and amount 0.00. The pointer has to be tested each time, since it is null in that
            // case.
            tax.anadir(QStringLiteral("TaxRate"), tipoSimple(fila.iva ? fila.iva->tipo : 0));
            tax.anadir(QStringLiteral("TaxableBase")).anadir(QStringLiteral("TotalAmount"), importe(fila.base));
            tax.anadir(QStringLiteral("TaxAmount")).anadir(QStringLiteral("TotalAmount"), importe(fila.iva ? fila.iva->cuota : 0));
            recargo(tax, fila.recargo);
            impuestosEscritos += centimos(fila.iva ? fila.iva->cuota : 0) + centimos(fila.recargo ? fila.recargo->cuota : 0);
        }
        // A row at 0 % with a base is written and counts as a line with tax. This reason appears
        // when every row was skipped or there were none.
        if (impuestos.hijos().isEmpty())
            c.faltas << QStringLiteral("La factura no tiene ninguna línea con impuesto.");
    }

    // Lines, priced as the totals engine prices them: each line's amount in
    // cents is its GrossAmount; its TotalCost is quantity × price whole, and
    // the discount (or, on a line without one, the rounding of a cost in
    // fractions of a cent, as a discount or a charge) takes it to that
    // amount, so that TotalCost − DiscountAmount + ChargeAmount = GrossAmount.
    struct LineaEscrita {
        // Points into the vector lineas, which must not grow or be reordered once the first of
        // these has been made, or the pointer would be left hanging.
        const LineaFactura* linea;
        int orden; // its place among the invoice's lines
        // The price as rounded to the currency's decimals, quantity times that price, and the cost
        // less the net amount; a positive ajuste lowers the cost and a negative one raises it.
        double precio, coste, ajuste;
        qint64 neto;
    };
    std::vector<LineaFactura> lineas;
    std::vector<LineaEscrita> escritas;
    {
        // The set starts with the invoice itself, so that nothing read through its notes can bring
        // the invoice's own lines in again.
        std::set<std::pair<QString, qint32>> enCurso{{kFacturasVenta, numero}};
        LeerLineas(bd, kFacturasVenta, numero, enCurso, lineas);
        const AjustesImportes aj = AjustesImportesEmpresa();
        const int decimales = aj.decimalesMoneda(2);
        int orden = 0;
        for (const LineaFactura& l : lineas) {
            // Counted before blank lines are skipped, so the number in a message is the line's
            // place in the whole list, with the lines of the delivery notes counted where they
            // were inserted.
            ++orden;
            const LineaTotales& v = l.valores;
            const ImportesLinea im = CalcularImportesLinea(v, decimales, aj);
            if (l.descripcion.trimmed().isEmpty()) {
                // A blank separator line writes nothing; one that carries an
                // amount would leave a sale out of the file.
                if (im.bruto != 0 || im.neto != 0)
                    c.faltas << QStringLiteral("La línea %1 de la factura tiene importe y no tiene descripción.").arg(orden);
                continue;
            }
            const double precio = Redondear(v.Precio, decimales);
            // Rounding to eight decimals removes the noise of binary arithmetic: 3 × 0.1 gives
            // 0.30000000000000004, which becomes 0.3. Without it, ajuste could differ from zero by
            // a trace, and the line would get a rounding entry of 0.00.
            const double coste = Redondear(v.Cantidad * precio, 8);
            // For 1.25 × 0.33 the cost is 0.4125; with a net amount of 0.41 the adjustment is
            // 0.0025, a discount. For 1.25 × 0.35 the cost is 0.4375; with a net amount of 0.44 it
            // is -0.0025, a charge.
            escritas.push_back({&l, orden, precio, coste, Redondear(coste - Redondear(im.neto, 2), 8), centimos(im.neto)});
        }
    }

    // Totals, each as the format defines it from the figures written: the
    // lines' GrossAmount make TotalGrossAmount; less the discounts and plus
    // the charges, TotalGrossAmountBeforeTaxes; the taxes written make
    // TotalTaxOutputs; and the two, InvoiceTotal. They are the invoice's
    // own figures, as printed, or the file is not written.
    {
        qint64 bruto = 0;
        for (const LineaEscrita& e : escritas)
            bruto += e.neto;
        const bool hayDescuento = t.por_dtopp != 0;
        // Each amount is turned into cents before adding. With lines of 100.00, a discount of
        // 2.00, charges of 5.00 and taxes of 21.63, the amount before taxes is 103.00 and the
        // total 124.63.
        const qint64 descuento = centimos(t.imp_dtopp), gastos = centimos(t.imp_gastos), portes = centimos(t.imp_portes);
        const qint64 cargos = gastos + portes;
        const qint64 antesImpuestos = bruto - descuento + cargos;
        const qint64 totalFactura = antesImpuestos + impuestosEscritos;
        // Two comparisons are made: the lines against the engine's gross less its line discounts,
        // and the final total against the engine's. The first catches lines read differently from
        // the engine even where the total happens to match. Both are in cents, so a difference of
        // one cent is enough to refuse the file.
        if (bruto != centimos(t.imp_bruto) - centimos(t.imp_dtoslin) || totalFactura != centimos(t.imp_total))
            c.faltas << QStringLiteral("Las líneas y los impuestos de la factura suman %1 y su total es %2: revise las "
                                       "líneas de los albaranes que incluye, que deben estar en euros.")
                            .arg(deCentimos(totalFactura), importe(t.imp_total));
        xml::NodoXml tot = factura.anadir(QStringLiteral("InvoiceTotals"));
        tot.anadir(QStringLiteral("TotalGrossAmount"), deCentimos(bruto));
        if (hayDescuento) {
            xml::NodoXml d = tot.anadir(QStringLiteral("GeneralDiscounts")).anadir(QStringLiteral("Discount"));
            d.anadir(QStringLiteral("DiscountReason"), QStringLiteral("Descuento PP"));
            d.anadir(QStringLiteral("DiscountRate"), importe(t.por_dtopp));
            d.anadir(QStringLiteral("DiscountAmount"), deCentimos(descuento));
        }
        if (cargos != 0) {
            xml::NodoXml lista = tot.anadir(QStringLiteral("GeneralSurcharges"));
            for (const auto& [motivo, cantidad] : {std::pair{QStringLiteral("Gastos"), gastos},
                                                   std::pair{QStringLiteral("Portes"), portes}}) {
                // The list is written when the two together are not zero, so one of them may still
                // be zero and gets no Charge of its own.
                if (cantidad == 0)
                    continue;
                xml::NodoXml cargo = lista.anadir(QStringLiteral("Charge"));
                cargo.anadir(QStringLiteral("ChargeReason"), motivo);
                cargo.anadir(QStringLiteral("ChargeAmount"), deCentimos(cantidad));
            }
        }
        // The two totals are written even when there is no discount or charge, with "0.0" in place
        // of an amount, while the lists above are left out.
        tot.anadir(QStringLiteral("TotalGeneralDiscounts"), hayDescuento ? deCentimos(descuento) : QStringLiteral("0.0"));
        tot.anadir(QStringLiteral("TotalGeneralSurcharges"), cargos != 0 ? deCentimos(cargos) : QStringLiteral("0.0"));
        tot.anadir(QStringLiteral("TotalGrossAmountBeforeTaxes"), deCentimos(antesImpuestos));
        tot.anadir(QStringLiteral("TotalTaxOutputs"), deCentimos(impuestosEscritos));
        tot.anadir(QStringLiteral("TotalTaxesWithheld"), QStringLiteral("0.0"));
        tot.anadir(QStringLiteral("InvoiceTotal"), deCentimos(totalFactura));
        // Nothing is withheld and no advance or reimbursable expense is written, so what is owed
        // and what is to be paid both equal the invoice's total. Adding any of those would mean
        // changing these amounts and the batch's.
        tot.anadir(QStringLiteral("TotalOutstandingAmount"), deCentimos(totalFactura));
        tot.anadir(QStringLiteral("TotalExecutableAmount"), deCentimos(totalFactura));
        tot.anadir(QStringLiteral("TotalReimbursableExpenses"), QStringLiteral("0.0"));
    }

    {
        // Items goes after InvoiceTotals in the format, which is why the lines are priced into
        // escritas first: the totals need them before they are written here.
        xml::NodoXml items = factura.anadir(QStringLiteral("Items"));
        for (const LineaEscrita& e : escritas) {
            const LineaTotales& v = e.linea->valores;
            xml::NodoXml li = items.anadir(QStringLiteral("InvoiceLine"));
            c.texto(li, QStringLiteral("ItemDescription"), e.linea->descripcion, kTexto2500,
                    QStringLiteral("La descripción de la línea %1").arg(e.orden));
            li.anadir(QStringLiteral("Quantity"), exacto(v.Cantidad));
            li.anadir(QStringLiteral("UnitOfMeasure"), QStringLiteral("01"));
            li.anadir(QStringLiteral("UnitPriceWithoutTax"), formatearDecimalXml4(QVariant(e.precio)));
            li.anadir(QStringLiteral("TotalCost"), exacto(e.coste));
            // A line with a discount puts the whole difference in it, rounding included, and the
            // signs follow the quantity: -1 × 10.00 at 10 % gives a cost of -10.00, a discount of
            // -1.00 and a gross amount of -9.00. With price 0 there is no cost to discount.
            if (v.Descuento != 0 && e.precio != 0) {
                xml::NodoXml d = li.anadir(QStringLiteral("DiscountsAndRebates")).anadir(QStringLiteral("Discount"));
                d.anadir(QStringLiteral("DiscountReason"), QStringLiteral("Descueto Lineal"));
                d.anadir(QStringLiteral("DiscountRate"), importe(v.Descuento));
                d.anadir(QStringLiteral("DiscountAmount"), exacto(e.ajuste));
            } else if (e.ajuste > 0) {
                xml::NodoXml d = li.anadir(QStringLiteral("DiscountsAndRebates")).anadir(QStringLiteral("Discount"));
                d.anadir(QStringLiteral("DiscountReason"), QStringLiteral("Redondeo"));
                d.anadir(QStringLiteral("DiscountAmount"), exacto(e.ajuste));
            } else if (e.ajuste < 0) {
                xml::NodoXml d = li.anadir(QStringLiteral("Charges")).anadir(QStringLiteral("Charge"));
                d.anadir(QStringLiteral("ChargeReason"), QStringLiteral("Redondeo"));
                // The sign is turned because a charge is added to the cost: an adjustment of
                // -0.0025 is written as a charge of 0.0025.
                d.anadir(QStringLiteral("ChargeAmount"), exacto(-e.ajuste));
            }
            // The line's tax is worked out from the rounded net amount and rounded on its own.
            // Three lines of 0.40 at 21 % give 0.08 each, 0.24 in all, where 21 % of 1.20 is 0.25.
            // TotalTaxOutputs is therefore taken from the rows of the breakdown and not from these
            // amounts.
            const double neto = double(e.neto) / 100;
            li.anadir(QStringLiteral("GrossAmount"), deCentimos(e.neto));
            xml::NodoXml tax = li.anadir(QStringLiteral("TaxesOutputs")).anadir(QStringLiteral("Tax"));
            tax.anadir(QStringLiteral("TaxTypeCode"), codigoImpuesto);
            tax.anadir(QStringLiteral("TaxRate"), importe(v.IVA));
            tax.anadir(QStringLiteral("TaxableBase")).anadir(QStringLiteral("TotalAmount"), deCentimos(e.neto));
            tax.anadir(QStringLiteral("TaxAmount")).anadir(QStringLiteral("TotalAmount"), importe(v.IVA * neto / 100));
            if (v.RE != 0) {
                tax.anadir(QStringLiteral("EquivalenceSurcharge"), importe(v.RE));
                tax.anadir(QStringLiteral("EquivalenceSurchargeAmount"))
                    .anadir(QStringLiteral("TotalAmount"), importe(v.RE * neto / 100));
            }
        }
        // Lines without a description are not written, so an invoice made up of blank separators
        // ends here with no items.
        if (items.hijos().isEmpty())
            c.faltas << QStringLiteral("La factura no tiene ninguna línea con descripción.");
    }

    // The reasons are joined one to a line, in the order in which the parts of the document were
    // written, ready to be shown in a message.
    if (!c.faltas.isEmpty())
        return Fallo(c.faltas.join(QLatin1Char('\n')));
    ResultadoFacturae r;
    r.correcto = true;
    return r;
}

} // namespace

QString CarpetaFace() { return CarpetaFaceDe(BaseDatosEmpresaAbierta); }

ResultadoFacturae generarFacturae(qint32 numero)
{
    // Checked before anything else because the rest works on the open company's database, and the
    // folder is derived from its file name.
    if (!BaseDatosEmpresaAbierta.isOpen())
        return Fallo(QStringLiteral("No hay ninguna empresa abierta."));
    dao::Database& bd = BaseDatosEmpresaAbierta;

    xml::DocumentoXml doc;
    // Nothing on disk has been touched while this block runs, so a failed build leaves an earlier
    // file and its signed copy as they were. Handlers are tried in order, so the one for
    // std::exception, the most general, has to stay last.
    try {
        const ResultadoFacturae construido = Construir(bd, numero, doc);
        if (!construido.correcto)
            return construido;
    } catch (const xml::TextoXmlNoValido& e) {
        // A text that no named check above looks at.
        return Fallo(QStringLiteral("La factura %1 no se puede escribir en Facturae. %2").arg(numero).arg(e.descripcion()));
    } catch (const ErrorNumerado& e) {
        return Fallo(QStringLiteral("No se han podido leer los datos de la factura %1: %2").arg(numero).arg(e.descripcion()));
    } catch (const std::exception& e) {
        return Fallo(QStringLiteral("No se han podido leer los datos de la factura %1: %2")
                         .arg(numero)
                         .arg(DescripcionError(e)));
    }

    // Saving: a signed copy of an earlier build goes first, so it never
    // stands beside a file it does not sign.
    const QString carpeta = CarpetaFaceDe(bd);
    // mkpath also succeeds when the folder already exists, so a false result means it really
    // couldn't be made.
    if (!QDir().mkpath(carpeta))
        return Fallo(QStringLiteral("No se ha podido crear la carpeta %1.").arg(QDir::toNativeSeparators(carpeta)));
    // The name uses the internal number, so building the same invoice again writes to the same
    // path. Invoice 125 gives 125.xml, and its signed copy is 125.xml_signed.xsig.
    const QString fichero = carpeta + QLatin1Char('/') + QString::number(numero) + QStringLiteral(".xml");
    const QString firmadoAnterior = fichero + QStringLiteral("_signed.xsig");
    // If the old copy can't be deleted, for instance because another program holds it open, the
    // function returns before saving, and the earlier file and its signature stay as a matching
    // pair.
    if (QFile::exists(firmadoAnterior) && !QFile::remove(firmadoAnterior))
        return Fallo(QStringLiteral("No se puede borrar la copia firmada anterior %1: ciérrela si está abierta.")
                         .arg(QDir::toNativeSeparators(firmadoAnterior)));
    try {
        doc.guardar(fichero);
    } catch (const ErrorNumerado& e) {
        return Fallo(QStringLiteral("No se ha podido guardar el fichero de la factura: %1").arg(e.descripcion()));
    }

    ResultadoFacturae r;
    // The path is set as soon as the file exists, so the caller gets it even when signing fails
    // afterwards.
    r.fichero = fichero;
    const AjustesTbai ajustes = AjustesTbai::Leer();
    // Signing is optional: without a certificate the unsigned file counts as a complete success.
    if (!ajustes.hayCertificado()) {
        r.correcto = true;
        return r;
    }
    try {
        // The password exists here only as the argument of this callback, so the signing has to
        // happen inside it and the password isn't kept in a variable of this function.
        UsarClaveCertificado([&](const QString& clave) {
            r.firmado = firma::LibreriaFirma().FirmarFacturae(fichero, ajustes.FicheroFirma, clave);
        });
    } catch (const ErrorNumerado& e) {
        // The saved file is kept after a failed signature. The result then carries both a path and
        // a reason, without correcto, which tells the caller that there is a file but it isn't
        // signed.
        r.motivo = QStringLiteral("La factura se ha guardado en %1 pero no se ha firmado: %2")
                       .arg(QDir::toNativeSeparators(fichero), e.descripcion());
        return r;
    }
    r.correcto = true;
    return r;
}

} // namespace brv
