/*
 * Turns one stored document snapshot into the texts, grids and totals a viewer shows.
 * LeerVisorHistorico reads the header into typed values, formats it into numbered boxes, then
 * reads the lines. The same lines feed the grid one by one and the totals engine as a whole
 * document, and the tax-base grid and the amounts come from that second result. The grids get
 * their columns before anything is read, so they are usable even when the snapshot is missing or
 * has no lines.
 */
#include "compliance/VisorHistoricoLey.h"

#include "core/ModClaves.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "platform/settings/Configuracion.h"

namespace brv {
namespace {

// These three read a column of the current row by name; a null column becomes an empty text or 0.
QString texto(const dao::Recordset& rs, const char* campo) { return rs(QLatin1String(campo)).toString(); }
qint32 entero(const dao::Recordset& rs, const char* campo) { return rs(QLatin1String(campo)).toInt(); }
double numero(const dao::Recordset& rs, const char* campo) { return rs(QLatin1String(campo)).toDouble(); }

// Reads the row the recordset stands on, so the caller must have ruled out Eof. The two dates stay
// variants and become text only when the boxes are filled.
CabeceraInstantanea leerCabecera(const dao::Recordset& rs)
{
    CabeceraInstantanea c;
    c.ID = entero(rs, "ID");
    c.TipoDocumento = texto(rs, "TipoDocumento");
    c.Numero = entero(rs, "Numero");
    c.fecha = rs(QStringLiteral("fecha"));
    c.ClienteProveedor = entero(rs, "ClienteProveedor");
    c.Observaciones = texto(rs, "Observaciones");
    c.Representante = entero(rs, "Representante");
    c.comision = numero(rs, "comision");
    c.AplicarComision = texto(rs, "AplicarComision");
    c.FormaDePago = entero(rs, "FormaDePago");
    c.Facturado = rs(QStringLiteral("Facturado")).toBool();
    c.Documento = texto(rs, "Documento");
    c.FechaCaducidad = rs(QStringLiteral("FechaCaducidad"));
    c.RealizadoPor = texto(rs, "RealizadoPor");
    c.Notas = texto(rs, "Notas");
    c.Transportista = texto(rs, "Transportista");
    c.TipoPortes = texto(rs, "TipoPortes");
    c.RazonSocial = texto(rs, "RazonSocial");
    c.Telefono = texto(rs, "Telefono");
    c.Domicilio = texto(rs, "Domicilio");
    c.Poblacion = texto(rs, "Poblacion");
    c.Provincia = texto(rs, "Provincia");
    c.Pais = texto(rs, "Pais");
    c.CodigoPostal = entero(rs, "CodigoPostal");
    c.DescuentoPP = numero(rs, "DescuentoPP");
    c.Gastos = numero(rs, "Gastos");
    c.Portes = numero(rs, "Portes");
    c.Moneda = entero(rs, "Moneda");
    return c;
}

LineaInstantanea leerLinea(const dao::Recordset& rs)
{
    LineaInstantanea l;
    l.Linea = entero(rs, "Linea");
    l.Articulo = texto(rs, "Articulo");
    l.Descripcion = texto(rs, "Descripcion");
    l.Talla = texto(rs, "Talla");
    l.Color = texto(rs, "Color");
    l.Coste = numero(rs, "Coste");
    l.Cantidad = numero(rs, "Cantidad");
    l.Precio = numero(rs, "Precio");
    l.Descuento = numero(rs, "Descuento");
    l.IVA = numero(rs, "IVA");
    l.RE = numero(rs, "RE");
    return l;
}

// Filled by position: the order here must follow the fields of LineaTotales, since a swap of two
// numbers would still compile. cabeceraTotales has the same constraint.
LineaTotales lineaTotales(const LineaInstantanea& l)
{
    return {l.Articulo, l.Cantidad, l.Precio, l.Descuento, l.IVA, l.RE};
}

CabeceraTotales cabeceraTotales(const CabeceraInstantanea& c)
{
    return {c.Moneda, c.DescuentoPP, c.Gastos, c.Portes, c.comision, c.AplicarComision};
}

// A value with no kind: a whole number without decimals, any other its
// shortest form.
QString sinTipo(double valor) { return FormatearValor(QVariant(valor)); }
// The kind is either a fixed number, as 3 for quantities and 4 for percentages, or a currency
// code, as for costs and charges.
QString conTipo(double valor, int tipo) { return FormatearValor(QVariant(valor), tipo); }

// The lines grid's columns: widths as the sales document window keeps them
// (Opciones\AnchoCol<n>DocVentas), else the defaults; the cost, size and
// colour columns are too narrow to show.
ListaImprimible columnasLineas()
{
    static const int anchos[] = {1300, 3000, 2, 2, 2, 800, 950, 600, 1000, 400, 400};
    const QStringList titulos = {QStringLiteral("Artículo"), QStringLiteral("Descripción"), QStringLiteral(" "),
                                 QStringLiteral(" "),        QStringLiteral(" "),           QStringLiteral("Cantidad"),
                                 QStringLiteral("Precio"),   QStringLiteral("Dto."),        QStringLiteral("Importe"),
                                 TextoImpuesto(1),           TextoImpuesto(2)};
    ListaImprimible l;
    for (int n = 0; n < 11; ++n) {
        // The setting name carries the column number, so column 0 reads AnchoCol0DocVentas.
        // Nothing saved gives the default, 1300 for that column; a saved "1500" gives 1500.
        const QString guardado =
            LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1DocVentas").arg(n));
        const int ancho = guardado.isEmpty() ? anchos[n] : ConvertirTextoALong(guardado);
        // Article, description, size and colour align left; the cost in column 2 aligns right with
        // the figures.
        const bool izquierda = n == 0 || n == 1 || n == 3 || n == 4;
        l.columnas << ColumnaLista{titulos[n], ancho, izquierda ? Alineacion::Izquierda : Alineacion::Derecha};
    }
    return l;
}

ListaImprimible columnasBases()
{
    ListaImprimible l;
    const QStringList titulos = {QStringLiteral("B. Imponible"), TextoImpuesto(1) + QLatin1Char('%'),
                                 QStringLiteral("Importe"), TextoImpuesto(2) + QLatin1Char('%'),
                                 QStringLiteral("Importe")};
    const int anchos[] = {1100, 450, 825, 400, 825};
    for (int n = 0; n < 5; ++n)
        l.columnas << ColumnaLista{titulos[n], anchos[n], Alineacion::Derecha};
    return l;
}

} // namespace

// The match is exact and case-sensitive; any other kind, an empty one included, is shown under its
// full name.
QString EtiquetaDocumento(const QString& tipoDocumento)
{
    if (tipoDocumento == QLatin1String("Facturas de Venta"))
        return QStringLiteral("Factura");
    if (tipoDocumento == QLatin1String("Albaranes de Venta"))
        return QStringLiteral("Albaran");
    if (tipoDocumento == QLatin1String("Presupuestos de Venta"))
        return QStringLiteral("Presupuesto");
    return tipoDocumento;
}

VisorHistorico LeerVisorHistorico(dao::Database& bd, qint32 id, const AjustesImportes& aj)
{
    VisorHistorico v;
    v.gridArticulos = columnasLineas();
    v.gridBases = columnasBases();

    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Historico_Cabecera] WHERE [ID] = ?"), {id});
    if (rs.Eof())
        return v;
    v.encontrado = true;
    // The reference is bound to the copy inside the result, not to a temporary, so it stays good
    // after the recordset is closed and reused for the lines.
    const CabeceraInstantanea& c = v.cabecera = leerCabecera(rs);
    rs.Close();

    // The header boxes.
    const int principal = aj.MonedaPrincipal;
    v.lblDocmento = EtiquetaDocumento(c.TipoDocumento);
    // Pads to seven digits and keeps the last five: 123 becomes 0000123 and shows as 00123, while
    // 1234567 shows as 34567.
    v.bdCampo[0] = QStringLiteral("%1").arg(c.Numero, 7, 10, QLatin1Char('0')).right(5);
    v.bdCampo[1] = FormatearValor(c.fecha);
    v.bdCampo[4] = QString::number(c.ClienteProveedor);
    // The names beside the codes are looked up by code when the snapshot is viewed, whereas box 11
    // shows the company name stored in the snapshot. The two can differ if the customer was
    // renamed since.
    v.etiNombre[4] = LeerCampoTabla(QStringLiteral("Clientes"), c.ClienteProveedor, QStringLiteral("Razon Social"),
                                    false, true);
    v.bdCampo[5] = c.Observaciones;
    v.bdCampo[11] = c.RazonSocial;
    v.bdCampo[17] = c.Telefono;
    v.bdCampo[12] = c.Domicilio;
    v.bdCampo[13] = FormatearValor(QVariant(c.CodigoPostal), 99);
    v.bdCampo[14] = c.Poblacion;
    v.bdCampo[15] = c.Provincia;
    v.bdCampo[16] = c.Pais;
    v.bdCampo[6] = QString::number(c.Representante);
    v.etiNombre[6] = LeerCampoTabla(QStringLiteral("Representantes"), c.Representante, QStringLiteral("Nombre"),
                                    false, true);
    v.bdCampo[7] = conTipo(c.comision, 4);
    v.comAplicar = c.AplicarComision;
    v.bdCampo[8] = QString::number(c.FormaDePago);
    v.etiNombre[8] = LeerCampoTabla(QStringLiteral("Formas de Pago"), c.FormaDePago, QStringLiteral("Nombre"),
                                    false, true);
    v.chkFacturado = c.Facturado;
    v.bdCampo[23] = c.Documento;
    v.bdCampo[9] = FormatearValor(c.FechaCaducidad);
    v.bdCampo[10] = c.RealizadoPor;
    v.bdCampo[18] = c.Notas;
    v.bdCampo[19] = c.Transportista;
    // Just "D" selects entry 0; every other stored value, an empty one included, selects entry 1.
    v.comPortes = c.TipoPortes == QLatin1String("D") ? 0 : 1;
    v.bdCampo[20] = conTipo(c.DescuentoPP, 4);
    v.bdCampo[21] = conTipo(c.Gastos, c.Moneda);
    v.bdCampo[22] = conTipo(c.Portes, c.Moneda);

    // The lines, each in the row of its number; a missing number leaves its
    // row empty. A number out of the grid's reach follows the others.
    rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Historico_Lineas] WHERE [ID] = ? ORDER BY [Linea]"), {id});
    for (; !rs.Eof(); rs.MoveNext())
        v.lineas.push_back(leerLinea(rs));
    rs.Close();
    // With no lines the result keeps its header texts, but the totals stay at their defaults and
    // the amounts and both grids have no entries.
    if (v.lineas.empty())
        return v;

    DocumentoTotales doc;
    doc.Numero = c.Numero;
    doc.cabecera = cabeceraTotales(c);
    // Caps the filling with empty rows, so one huge line number cannot make the grid grow to match
    // it.
    constexpr int kFilasRejilla = 32767;
    for (const LineaInstantanea& l : v.lineas) {
        doc.lineas.push_back(lineaTotales(l));
        // The line's amount is the net of the line alone, by the same engine.
        DocumentoTotales sola;
        // Only the currency is copied from the header. The prompt-payment discount, expenses and
        // carriage belong to the whole document and would distort a single line's amount.
        sola.cabecera.Moneda = c.Moneda;
        sola.lineas.push_back(lineaTotales(l));
        const TotalesDocumento t = CalcularTotales(sola, c.TipoDocumento, aj);
        FilaLista fila;
        // The eleven texts must follow the column order of columnasLineas. The amount is gross
        // less line discount, so 20.00 with 2.00 of discount shows 18.00; it is formatted in the
        // main currency, while the cost uses the document's own.
        fila.textos << l.Articulo << l.Descripcion << conTipo(l.Coste, c.Moneda) << l.Talla << l.Color
                    << conTipo(l.Cantidad, 3) << sinTipo(l.Precio) << conTipo(l.Descuento, 4)
                    << conTipo(t.imp_bruto - t.imp_dtoslin, principal) << sinTipo(l.IVA) << sinTipo(l.RE);
        QList<FilaLista>& filas = v.gridArticulos.filas;
        if (l.Linea >= 1 && l.Linea <= kFilasRejilla)
            while (filas.size() < l.Linea - 1)
                filas << FilaLista{};
        filas << fila;
    }

    // Every rate keeps its own slot, 0 % included, so no line's amount
    // leaves the bases.
    OpcionesTotales op;
    op.tiposCeroOcupanTramo = true;
    v.totales = CalcularTotales(doc, c.TipoDocumento, aj, op);
    const TotalesDocumento& t = v.totales;

    v.etiImportes[1] = conTipo(t.imp_bruto, principal);
    v.etiImportes[2] = conTipo(t.imp_dtoslin, principal);
    v.etiImportes[3] = conTipo(t.imp_dtopp, principal);
    v.etiImportes[4] = conTipo(t.imp_neto, principal);

    // Each surcharge beside the VAT slot whose lines it covers, any other in a
    // row of its own with an empty VAT part.
    QList<FilaLista>& bases = v.gridBases.filas;
    // A row may lack its VAT part or its surcharge part. The missing part still adds its two empty
    // texts, otherwise the surcharge figures would slide into the VAT columns.
    for (const FilaDesglose& f : FilasDesglose(t.desglose)) {
        FilaLista fila;
        fila.textos << conTipo(f.base, principal) << (f.iva ? sinTipo(f.iva->tipo) : QString())
                    << (f.iva ? conTipo(f.iva->cuota, principal) : QString())
                    << (f.recargo ? sinTipo(f.recargo->tipo) : QString())
                    << (f.recargo ? conTipo(f.recargo->cuota, principal) : QString());
        bases << fila;
    }

    v.etiImportes[5] = conTipo(t.imp_baseim, principal);
    v.etiImportes[6] = conTipo(t.imp_iva, principal);
    v.etiImportes[7] = conTipo(t.imp_re, principal);
    // The grand total is formatted with the fixed kind 5, unlike the seven amounts before it,
    // which follow the main currency.
    v.etiImportes[8] = conTipo(t.imp_total, 5);
    return v;
}

} // namespace brv
