/*
 * Works out one invoice from several delivery notes and keeps each note's Facturado and Documento
 * in step with the documents that name it. A LadoFacturacion supplies the kinds, the party column
 * and the messages, so the same code serves sales and purchases. A document names a note through a
 * line whose article is "ALBARAN" followed by the note's number, and the searches rest on that
 * text. Notes are read into a map that Totalizar adds up; before storing, they are checked and
 * then marked. Nothing here opens a transaction, so a caller that needs check, invoice and marks
 * to stand or fall together must open it.
 */
#include "ui/FacturaDeAlbaranes.h"

#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "printing/CifrasDocumento.h"
#include "printing/modLineasAlbaran.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"
#include "ui/EscrituraDocumento.h"

#include <QHash>
#include <QStringList>

namespace brv {

const LadoFacturacion& LadoFacturacionVentas()
{
    // Built on the first call and kept for the rest of the run, so the reference stays valid. The
    // values are matched to the fields by position, and the last text starts with a space because
    // it is joined straight after the note's number.
    static const LadoFacturacion l{QStringLiteral("Albaranes de Venta"), QStringLiteral("Facturas de Venta"),
                                   QStringLiteral("Cliente"),
                                   QStringLiteral("No hay ningún albarán seleccionado para facturar."),
                                   QStringLiteral(" es de otro cliente.")};
    return l;
}

const LadoFacturacion& LadoFacturacionCompras()
{
    static const LadoFacturacion l{QStringLiteral("Albaranes de Compra"), QStringLiteral("Facturas de Compra"),
                                   QStringLiteral("Proveedor"),
                                   QStringLiteral("No hay ningún albarán de compra seleccionado para registrar."),
                                   QStringLiteral(" es de otro proveedor.")};
    return l;
}

namespace {

QString Digitos(qint32 n) { return QString::number(n); }

// The kinds whose lines may name a delivery note of the side: every kind of
// the side with instalments of its own (invoices, notes, rectifying
// invoices).
std::vector<QString> ClasesQueFacturanAlbaranes(const LadoFacturacion& lado)
{
    const LadoDocumento l = BuscarClaseDocumento(lado.albaranes)->lado;
    std::vector<QString> r;
    // Taken from the table of kinds, so a kind that gains instalments is searched for notes
    // without a change here.
    for (const ClaseDocumento& c : ClasesDocumento())
        if (c.lado == l && !c.tablaEfectos.isEmpty())
            r.push_back(c.nombre);
    return r;
}

} // namespace

// Gives a piece of a WHERE for a query that names the notes' header table M. The mark and the
// lines must both say the note is free: note 100012 with its mark cleared is still left out if
// some line holds ALBARAN100012. A null mark counts as not invoiced.
QString CondicionSinFacturar(const LadoFacturacion& lado)
{
    QString r = QStringLiteral("(M.[Facturado]=0 OR M.[Facturado] IS NULL)");
    for (const QString& clase : ClasesQueFacturanAlbaranes(lado))
        r += QStringLiteral(" AND NOT EXISTS (SELECT * FROM [%1] AS R WHERE R.[Articulo]='ALBARAN' & M.[Numero])")
                 .arg(LineaDocumento(clase));
    return r;
}

// 3 gives "?,?,?". 0 gives an empty text, which would leave an invalid "IN ()", so the functions
// here that use it deal with an empty list first.
QString Marcadores(size_t n)
{
    QStringList m;
    for (size_t i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// One value per number in list order, to match the placeholders Marcadores makes for the same
// list.
QVariantList Parametros(const std::vector<qint32>& numeros)
{
    QVariantList p;
    p.reserve(qsizetype(numeros.size()));
    for (qint32 n : numeros)
        p << n;
    return p;
}

// `donde` must name the header columns through the alias M, as LeerNotas does.
std::map<qint32, NotaLeida> LeerNotasDonde(dao::Database& bd, const LadoFacturacion& lado, const AjustesImportes& aj,
                                           const QString& donde, const QVariantList& parametros)
{
    std::map<qint32, NotaLeida> r;
    // A few notes at a time, numbered once each: headers and lines in one
    // walk; the invoice totals them, each note's own totals are not needed.
    SeleccionDocumentos s{donde, parametros, {}};
    s.enUnaLectura = true;
    s.sinTotales = true;
    CalcularTotalesDocumentos(bd, lado.albaranes, aj, s, [&r](const TotalesSeleccionado& t) {
        // A note enters the map only when its document came with it; Totalizar reports a number
        // missing from the map as a note that no longer exists.
        if (t.documento)
            r[t.numero].documento = *t.documento;
    });
    return r;
}

std::map<qint32, NotaLeida> LeerNotas(dao::Database& bd, const LadoFacturacion& lado, const AjustesImportes& aj,
                                      const std::vector<qint32>& numeros)
{
    if (numeros.empty())
        return {};
    return LeerNotasDonde(bd, lado, aj, QStringLiteral("M.[Numero] IN (") + Marcadores(numeros.size()) + QLatin1Char(')'),
                          Parametros(numeros));
}

// Does not stop at the first obstacle: `rechazo` keeps the first reason found and the totals are
// still worked out over the notes that exist. The caller must look at `rechazo` before using the
// figures for an invoice.
TotalesFacturaAlbaranes Totalizar(const LadoFacturacion& lado, const AjustesImportes& aj, const std::vector<qint32>& albaranes,
                                  const std::map<qint32, NotaLeida>& notas, double comision,
                                  const QString& aplicarComision)
{
    TotalesFacturaAlbaranes r;
    r.moneda = aj.MonedaPrincipal;
    DocumentoTotales factura;
    bool primera = true;
    for (qint32 n : albaranes) {
        const auto it = notas.find(n);
        if (it == notas.end()) {
            if (r.rechazo.isEmpty())
                r.rechazo = QStringLiteral("El albarán nº ") + Digitos(n) + QStringLiteral(" ya no existe.");
            continue;
        }
        const CabeceraTotales& c = it->second.documento.cabecera;
        // A note with a figure no sale can have makes no invoice.
        if (r.rechazo.isEmpty())
            if (const std::optional<QString> m =
                    MotivoCifrasDocumento(it->second.documento, QStringLiteral("del albarán nº ") + Digitos(n)))
                r.rechazo = *m;
        // The first note found sets the currency and the prompt payment discount the others must
        // share; a missing note is skipped above and sets nothing. Discounts of 2, 2 and 3 are
        // refused at the third note.
        if (primera) {
            r.moneda = c.Moneda;
            r.descuentoPP = c.DescuentoPP;
            primera = false;
        } else if (r.rechazo.isEmpty() && c.Moneda != r.moneda) {
            r.rechazo = QStringLiteral("Los albaranes elegidos están en monedas distintas: haga una factura para los "
                                       "de cada moneda.");
        } else if (r.rechazo.isEmpty() && c.DescuentoPP != r.descuentoPP) {
            r.rechazo = QStringLiteral("Los albaranes elegidos tienen distintos descuentos por pronto pago: haga una "
                                       "factura para los de cada descuento.");
        }
        // Charges and carriage add up over the notes, 5 and 3 giving 8, and go to the invoice's
        // header.
        r.gastos += c.Gastos;
        r.portes += c.Portes;
        // The line carries just the reference, with zeros for its figures; the note's own content
        // is supplied by the callback given to CalcularTotales.
        factura.lineas.push_back({QStringLiteral("ALBARAN") + Digitos(n), 0, 0, 0, 0, 0});
    }
    factura.cabecera.Moneda = r.moneda;
    factura.cabecera.DescuentoPP = r.descuentoPP;
    factura.cabecera.Gastos = r.gastos;
    factura.cabecera.Portes = r.portes;
    factura.cabecera.Comision = comision;
    factura.cabecera.AplicarComision = aplicarComision;
    // The callback answers from the notes already read, so it makes no query of its own.
    r.totales = CalcularTotales(factura, lado.facturas, aj, {}, [&notas](const QString&, qint32 n) {
        const auto it = notas.find(n);
        return it == notas.end() ? std::optional<DocumentoTotales>() : std::optional<DocumentoTotales>(it->second.documento);
    });
    return r;
}

// Reads the headers in one query and the naming lines in one query per kind, then goes through the
// notes in the order given and throws at the first that fails.
void ComprobarAlbaranesLibres(dao::Database& bd, const LadoFacturacion& lado, qint32 tercero,
                              const std::vector<qint32>& albaranes)
{
    if (albaranes.empty())
        throw EscrituraRechazada(lado.ningunAlbaran, 5);
    struct Cabecera {
        qint32 cliente = 0;
        bool facturado = false;
        QString documento;
    };
    QHash<qint32, Cabecera> leidas;
    bd.CadaFila(QStringLiteral("SELECT [Numero], [") + lado.columnaTercero
                    + QStringLiteral("], [Facturado], [Documento] FROM [") + CabeceraDocumento(lado.albaranes) + QStringLiteral("] WHERE [Numero] IN (")
                    + Marcadores(albaranes.size()) + QLatin1Char(')'),
                Parametros(albaranes), [&leidas](const dao::FilaLeida& f) {
                    leidas.insert(qint32(f.value(0).toLongLong()),
                                  {qint32(f.value(1).toLongLong()), f.value(2).toInt() != 0, f.texto(3)});
                });
    // The invoices and notes whose lines name any of them.
    QHash<qint32, QStringList> nombradas;
    QVariantList referencias;
    for (qint32 n : albaranes)
        referencias << QStringLiteral("ALBARAN") + Digitos(n);
    for (const QString& clase : ClasesQueFacturanAlbaranes(lado))
        bd.CadaFila(QStringLiteral("SELECT [Numero], [Articulo] FROM [") + LineaDocumento(clase)
                        + QStringLiteral("] WHERE [Articulo] IN (") + Marcadores(albaranes.size()) + QLatin1Char(')'),
                    referencias, [&](const dao::FilaLeida& f) {
                        // Turns the article text back into a number, so that the documents found
                        // can be looked up by note below.
                        const qint32 nota = NumeroAlbaranReferenciado(f.texto(1));
                        nombradas[nota] << clase + QStringLiteral(" nº ") + Digitos(qint32(f.value(0).toLongLong()));
                    });
    // For each note: it exists, it belongs to the party, no line names it, it is not marked. Lines
    // are tested before the mark because they tell where the note is, as in "está en Facturas de
    // Venta nº 7"; a mark alone still refuses.
    for (qint32 n : albaranes) {
        const QString nota = QStringLiteral("El albarán nº ") + Digitos(n);
        const auto it = leidas.constFind(n);
        if (it == leidas.cend())
            throw EscrituraRechazada(nota + QStringLiteral(" ya no existe."), 3021);
        if (it->cliente != tercero)
            throw EscrituraRechazada(nota + lado.deOtro, 5);
        if (nombradas.contains(n))
            throw EscrituraRechazada(nota + QStringLiteral(" ya está facturado: está en ")
                                     + nombradas[n].join(QStringLiteral(", ")) + QLatin1Char('.'));
        if (it->facturado)
            throw EscrituraRechazada(nota + QStringLiteral(" ya está facturado")
                                     + (it->documento.isEmpty() ? QString() : QStringLiteral(" (") + it->documento + QLatin1Char(')'))
                                     + QLatin1Char('.'));
    }
}


void MarcarAlbaranes(dao::Database& bd, const LadoFacturacion& lado, const std::vector<qint32>& albaranes,
                     const QString& documento)
{
    if (albaranes.empty())
        return;
    QVariantList p = Parametros(albaranes);
    // The document's text goes first because its placeholder, in the SET, comes before those of
    // the IN list.
    p.prepend(documento);
    const qint64 marcados =
        bd.Execute(QStringLiteral("UPDATE [") + CabeceraDocumento(lado.albaranes)
                       + QStringLiteral("] SET [Facturado]=True, [Documento]=? WHERE [Numero] IN (")
                       + Marcadores(albaranes.size())
                       + QStringLiteral(") AND ([Facturado]=0 OR [Facturado] IS NULL)"),
                   p);
    // Notes already marked are left out by the WHERE, so a lower count shows that some note was
    // marked or gone: 3 asked for and 2 changed is refused. A number repeated in the list also
    // falls short, so the numbers must be distinct. The other notes have been updated by then, and
    // the caller's transaction has to undo that.
    if (marcados != qint64(albaranes.size()))
        throw EscrituraRechazada(QStringLiteral("Alguno de los albaranes ya está facturado: no se ha hecho la factura."), 5);
}

// Finds the notes through the document's stored lines, so it must run while those lines are still
// there.
void LiberarAlbaranes(dao::Database& bd, const LadoFacturacion& lado, const QString& clase, qint32 numero)
{
    const QString propio = clase + QStringLiteral(" nº ") + QString::number(numero);
    for (qint32 albaran : AlbaranesReferenciados(bd, LineaDocumento(clase), numero)) {
        QStringList otros = DocumentosConAlbaran(bd, lado.albaranes, albaran);
        // The document being undone may still be listed among those naming the note; it is taken
        // out by its text, so `propio` must be written exactly as DocumentosConAlbaran writes it.
        otros.removeAll(propio);
        // Still invoiced by another document: it stays so.
        if (!otros.isEmpty())
            continue;
        bd.Execute(QStringLiteral("UPDATE [%1] SET [Facturado]=False, [Documento]='' WHERE [Numero]=?")
                       .arg(CabeceraDocumento(lado.albaranes)),
                   {albaran});
    }
}

} // namespace brv
