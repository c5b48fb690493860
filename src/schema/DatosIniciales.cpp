// The starting till and print formats of a company. The ticket format is
// made for a 40-column ticket printer (positions are character columns and
// rows); the others for an A4 page (positions in centimetres). They print
// what a customer and an inspector expect to read on a receipt, a sales
// document or a cash record: the company, the number and date, the lines,
// the totals (a document's down to each rate's base, VAT and surcharge),
// what was given and the change. The ticket, a simplified invoice, shows
// each line's VAT rate and each method it was paid with and its amount. The
// ticket and the invoices print, under TicketBAI, the record's QR code and
// its identifier. A salon changes them in the print format designer.

#include "schema/DatosIniciales.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brv::esquema {
namespace {

struct Elemento {
    const char* ubicacion; // "Cabecera", "Detalle" or "Pie"
    const char* campo;
    const char* texto;     // for "Texto Fijo"
    double horizontal, vertical;
    bool derecha = false;
    int tamano = 0;        // 0: the format's size
    bool negrita = false;
    double finHorizontal = 0, finVertical = 0; // the other end of a "Línea"
};

struct Formato {
    bool ticket;
    double ancho, alto, altoCabecera, altoPie;
    int tamano;
    std::vector<Elemento> elementos;
};

const char* const kRaya = "----------------------------------------";

// The ticket's description column: the quantity, the VAT rate and the
// amount follow it on the same 40 columns.
constexpr int kLongitudDescripcionTicket = 22;

Formato formatoTicket()
{
    return {true, 0, 0, 0, 0, 8,
            {
                // The salon's name, then the issuer as a simplified invoice
                // names it: its legal name and NIF.
                {"Cabecera", "Nombre Empresa", "", 1, 1, false, 0, true},
                {"Cabecera", "Razon Social Empresa", "", 1, 2},
                {"Cabecera", "Domicilio Empresa", "", 1, 3},
                {"Cabecera", "Codigo Postal Empresa", "", 1, 4},
                {"Cabecera", "Poblacion Empresa", "", 7, 4},
                {"Cabecera", "Texto Fijo", "NIF:", 1, 5},
                {"Cabecera", "NIF Empresa", "", 6, 5},
                {"Cabecera", "Texto Fijo", "Ticket nº:", 1, 7},
                {"Cabecera", "Numero", "", 12, 7},
                {"Cabecera", "Texto Fijo", "Fecha:", 1, 8},
                {"Cabecera", "Fecha", "", 12, 8},
                {"Cabecera", "Texto Fijo", "Cliente:", 1, 9},
                {"Cabecera", "Razon Social Cliente", "", 12, 9},
                {"Cabecera", "Texto Fijo", "Descripción", 1, 11},
                {"Cabecera", "Texto Fijo", "Cant.", 25, 11, true},
                {"Cabecera", "Texto Fijo", "IVA", 30, 11, true},
                {"Cabecera", "Texto Fijo", "Importe", 40, 11, true},
                {"Cabecera", "Texto Fijo", kRaya, 1, 12},
                {"Detalle", "Descripcion", "", 1, 1},
                {"Detalle", "Cantidad", "", 25, 1, true},
                {"Detalle", "IVA", "", 29, 1, true},
                {"Detalle", "Texto Fijo", "%", 30, 1},
                {"Detalle", "Importe", "", 40, 1, true},
                {"Pie", "Texto Fijo", kRaya, 1, 1},
                {"Pie", "Texto Fijo", "TOTAL", 1, 2, false, 0, true},
                {"Pie", "Total", "", 40, 2, true, 0, true},
                {"Pie", "Texto Fijo", "Entregado", 1, 3},
                {"Pie", "Entrega", "", 40, 3, true},
                {"Pie", "Texto Fijo", "Cambio", 1, 4},
                {"Pie", "Cambio", "", 40, 4, true},
                // Each method the ticket was paid with, and its amount.
                {"Pie", "Texto Fijo", "Forma de pago:", 1, 5},
                {"Pie", "FormaPago1", "", 16, 5},
                {"Pie", "Entrega1", "", 40, 5, true},
                {"Pie", "FormaPago2", "", 16, 6},
                {"Pie", "Entrega2", "", 40, 6, true},
                {"Pie", "FormaPago3", "", 16, 7},
                {"Pie", "Entrega3", "", 40, 7, true},
                {"Pie", "Texto Fijo", "IVA incluido. Gracias por su visita.", 1, 9},
                // Under TicketBAI, the record's QR code and its identifier
                // (nothing is printed for a ticket without a record).
                {"Pie", "Qr Tbai", "", 1, 11},
            }};
}

// The company heading of the A4 formats.
std::vector<Elemento> cabeceraPagina(const char* titulo)
{
    return {
        {"Cabecera", "Nombre Empresa", "", 1, 1, false, 14, true},
        {"Cabecera", "Domicilio Empresa", "", 1, 1.8},
        {"Cabecera", "Codigo Postal Empresa", "", 1, 2.4},
        {"Cabecera", "Poblacion Empresa", "", 2.6, 2.4},
        {"Cabecera", "Texto Fijo", "NIF:", 1, 3},
        {"Cabecera", "NIF Empresa", "", 2.2, 3},
        {"Cabecera", "Texto Fijo", titulo, 12, 1, false, 16, true},
        {"Cabecera", "Texto Fijo", "Número:", 12, 2},
        {"Cabecera", "Texto Fijo", "Fecha:", 12, 2.6},
        {"Cabecera", "Fecha", "", 14.5, 2.6},
    };
}

// An A4 format: the company heading, then the format's own elements.
Formato formatoPagina(const char* titulo, double alto, double altoCabecera, double altoPie,
                      const std::vector<Elemento>& propios)
{
    Formato f{false, 20, alto, altoCabecera, altoPie, 10, cabeceraPagina(titulo)};
    f.elementos.insert(f.elementos.end(), propios.begin(), propios.end());
    return f;
}

// A sales document on an A4 page: what an invoice must show, and the same
// for every other sales kind. The salon (name, legal name, NIF, address);
// the kind's title, the series and number and the date; the customer (name,
// NIF, address with post code and province); each line's description,
// quantity, price, discount and amount; the sums from the lines' gross
// amount to the net (line discounts, prompt-payment discount), charges and
// carriage; each rate's base, VAT and surcharge; and the total.
//
// The page is the printable part of an A4 sheet, 20 × 28 cm, as the other
// A4 formats. The description column has room for 60 capitals in Arial 10
// (about 14 cm): from 0,4 cm to where the quantity starts. The detail's
// elements share one size, so that the lines keep their rows. The footer,
// 3,5 cm high, starts half a centimetre down, below the last row a full
// page's lines reach.
//
// An invoice (`conQrTbai`) also prints, under TicketBAI, its record's QR
// code and identifier at the right of its footer, under the footer's rule,
// which is 5 cm high for them: the total goes under the tax breakdown.
Formato formatoDocumento(const char* titulo, bool conQrTbai)
{
    Formato f{false, 20, 28, 9.2, conQrTbai ? 5 : 3.5, 10, {}};
    f.elementos = {
        // The salon.
        {"Cabecera", "Nombre Empresa", "", 0.4, 1, false, 14, true},
        {"Cabecera", "Razon Social Empresa", "", 0.4, 1.7},
        {"Cabecera", "Texto Fijo", "NIF:", 0.4, 2.2},
        {"Cabecera", "NIF Empresa", "", 1.5, 2.2},
        {"Cabecera", "Domicilio Empresa", "", 0.4, 2.7},
        {"Cabecera", "Codigo Postal Empresa", "", 0.4, 3.2},
        {"Cabecera", "Poblacion Empresa", "", 1.8, 3.2},
        {"Cabecera", "Provincia Empresa", "", 0.4, 3.7},
        // The document.
        {"Cabecera", "Texto Fijo", titulo, 12, 1, false, 16, true},
        {"Cabecera", "Texto Fijo", "Número:", 12, 2},
        {"Cabecera", "Numero", "", 14, 2},
        {"Cabecera", "Texto Fijo", "Fecha:", 12, 2.6},
        {"Cabecera", "Fecha", "", 14, 2.6},
        // The customer.
        {"Cabecera", "Texto Fijo", "Cliente:", 0.4, 4.7, false, 0, true},
        {"Cabecera", "Razon Social Cliente", "", 2.8, 4.7},
        {"Cabecera", "Texto Fijo", "NIF:", 0.4, 5.3},
        {"Cabecera", "NIF Cliente", "", 2.8, 5.3},
        {"Cabecera", "Texto Fijo", "Domicilio:", 0.4, 5.9},
        {"Cabecera", "Domicilio Cliente", "", 2.8, 5.9},
        {"Cabecera", "Codigo Postal Cliente", "", 2.8, 6.5},
        {"Cabecera", "Poblacion Cliente", "", 4.2, 6.5},
        {"Cabecera", "Provincia Cliente", "", 2.8, 7.1},
        // The lines' captions, over their columns.
        {"Cabecera", "Texto Fijo", "Descripción", 0.4, 8.3, false, 0, true},
        {"Cabecera", "Texto Fijo", "Cantidad", 15.5, 8.3, true, 0, true},
        {"Cabecera", "Texto Fijo", "Precio", 16.9, 8.3, true, 0, true},
        {"Cabecera", "Texto Fijo", "Dto.", 18, 8.3, true, 0, true},
        {"Cabecera", "Texto Fijo", "Importe", 19.7, 8.3, true, 0, true},
        {"Cabecera", "Línea", "", 0.4, 8.9, false, 0, false, 19.8, 8.9},
        // Each line.
        {"Detalle", "Descripcion", "", 0.4, 0},
        {"Detalle", "Cantidad", "", 15.5, 0, true},
        {"Detalle", "Precio", "", 16.9, 0, true},
        {"Detalle", "Descuento", "", 18, 0, true},
        {"Detalle", "Importe", "", 19.7, 0, true},
        // From the lines to the net, charges and carriage.
        {"Pie", "Línea", "", 0.4, 0.45, false, 0, false, 19.8, 0.45},
        {"Pie", "Texto Fijo", "Suma bruto", 0.4, 0.6, false, 9},
        {"Pie", "Suma Bruto", "", 6.6, 0.6, true, 9},
        {"Pie", "Texto Fijo", "Dtos. de línea", 0.4, 1.02, false, 9},
        {"Pie", "Dtos. Lineales", "", 6.6, 1.02, true, 9},
        {"Pie", "Texto Fijo", "Dto. pronto pago %", 0.4, 1.44, false, 9},
        {"Pie", "% Dto. PP.", "", 4.5, 1.44, true, 9},
        {"Pie", "Importe Dto. PP.", "", 6.6, 1.44, true, 9},
        {"Pie", "Texto Fijo", "Suma neto", 0.4, 1.86, false, 9, true},
        {"Pie", "Suma Neto", "", 6.6, 1.86, true, 9, true},
        {"Pie", "Texto Fijo", "Gastos", 0.4, 2.28, false, 9},
        {"Pie", "Gastos", "", 6.6, 2.28, true, 9},
        {"Pie", "Texto Fijo", "Portes", 0.4, 2.7, false, 9},
        {"Pie", "Portes", "", 6.6, 2.7, true, 9},
        // Each rate's base, VAT and surcharge.
        {"Pie", "Texto Fijo", "Base", 9.6, 0.6, true, 9, true},
        {"Pie", "Texto Fijo", "% IVA", 10.8, 0.6, true, 9, true},
        {"Pie", "Texto Fijo", "IVA", 12.8, 0.6, true, 9, true},
        {"Pie", "Texto Fijo", "% RE", 14, 0.6, true, 9, true},
        {"Pie", "Texto Fijo", "RE", 15.8, 0.6, true, 9, true},
    };
    if (conQrTbai)
        f.elementos.insert(f.elementos.end(), {
                                                  // The total, under the breakdown.
                                                  {"Pie", "Texto Fijo", "TOTAL", 11.4, 3.3, false, 11, true},
                                                  {"Pie", "Total", "", 15.8, 3.3, true, 12, true},
                                                  // The code, 3,44 cm, with its identifier under it.
                                                  {"Pie", "Qr Tbai", "", 16.2, 0.6, false, 8},
                                              });
    else
        f.elementos.insert(f.elementos.end(), {
                                                  // The total.
                                                  {"Pie", "Texto Fijo", "TOTAL", 16.9, 1, false, 11, true},
                                                  {"Pie", "Total", "", 19.7, 1.6, true, 12, true},
                                              });
    // The five rows of the breakdown, one element per figure.
    static const std::vector<std::string> nombres = [] {
        std::vector<std::string> n;
        for (const char* hueco : {"1", "2", "3", "4", "5"})
            for (const char* raiz : {"Base Imponible ", "IVA ", "Importe IVA ", "RE ", "Importe RE "})
                n.push_back(std::string(raiz) + hueco);
        return n;
    }();
    const double columnas[] = {9.6, 10.8, 12.8, 14, 15.8};
    for (size_t k = 0; k < 5; ++k)
        for (size_t c = 0; c < 5; ++c)
            f.elementos.push_back({"Pie", nombres[k * 5 + c].c_str(), "", columnas[c], 1.02 + double(k) * 0.42, true, 9});
    return f;
}

// The title an A4 sales document prints, by its kind.
const char* tituloDocumento(const char* fichero)
{
    static const std::pair<const char*, const char*> titulos[] = {
        {"Facturas de Venta", "FACTURA"},
        {"Albaranes de Venta", "ALBARÁN"},
        {"Facturas Rectificativas de Venta", "FACTURA RECTIFICATIVA"},
        {"Notas de Venta", "NOTA DE VENTA"},
        {"Presupuestos de Venta", "PRESUPUESTO"},
        {"Facturas ProForma", "FACTURA PROFORMA"},
        {"Pedidos de Clientes", "PEDIDO"},
    };
    for (const auto& [kind, titulo] : titulos)
        if (std::string_view(kind) == fichero)
            return titulo;
    return nullptr;
}

// A cash income or expense record: its number field is named after it.
Formato formatoCaja(const char* titulo, const char* campoNumero)
{
    return formatoPagina(titulo, 14, 10, 0,
                         {
                             {"Cabecera", campoNumero, "", 14.5, 2},
                             {"Cabecera", "Texto Fijo", "Caja:", 1, 4.5},
                             {"Cabecera", "Caja", "", 4, 4.5},
                             {"Cabecera", "Texto Fijo", "Causante:", 1, 5.1},
                             {"Cabecera", "Causante", "", 4, 5.1},
                             {"Cabecera", "Texto Fijo", "Concepto:", 1, 5.7},
                             {"Cabecera", "Descripcion", "", 4, 5.7},
                             {"Cabecera", "Texto Fijo", "Importe:", 1, 6.5, false, 12, true},
                             {"Cabecera", "Importe", "", 8, 6.5, true, 12, true},
                         });
}

Formato formatoDe(const FormatoInicial& inicial)
{
    if (const char* titulo = tituloDocumento(inicial.fichero)) {
        // The kinds TicketBAI records: invoices and rectifying invoices.
        const std::string_view kind(inicial.fichero);
        return formatoDocumento(titulo, kind == "Facturas de Venta" || kind == "Facturas Rectificativas de Venta");
    }
    switch (inicial.codigo) {
    case 1: return formatoTicket();
    case 3: return formatoCaja("INGRESO", "Numero Ingreso");
    default: return formatoCaja("GASTO", "Numero Gasto");
    }
}

bool hayFilas(dao::Database& bd, const QString& sql, const QVariantList& parametros = {})
{
    dao::Recordset rs = bd.OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
    const bool hay = !rs.Eof();
    rs.Close();
    return hay;
}

// The wanted code when no format and no element uses it, else the lowest
// code above every format's and every element's.
qint32 codigoLibre(dao::Database& bd, qint32 deseado)
{
    qint32 mayor = 0;
    bool ocupado = false;
    for (const char* tabla : {"Formatos Impresion Documentos", "Campos Impresion Documentos"}) {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT MAX([Codigo]), SUM(IIf([Codigo]=?, 1, 0)) FROM [%1]").arg(QString::fromUtf8(tabla)),
            {deseado}, dao::dbOpenSnapshot);
        mayor = std::max(mayor, rs.value(0).toInt());
        ocupado = ocupado || rs.value(1).toInt() > 0;
        rs.Close();
    }
    return ocupado ? mayor + 1 : deseado;
}

void anadirFormato(dao::Database& bd, const FormatoInicial& inicial)
{
    const Formato f = formatoDe(inicial);
    const qint32 codigo = codigoLibre(bd, inicial.codigo);
    bd.Execute(QStringLiteral("INSERT INTO [Formatos Impresion Documentos] ([Codigo], [Descripcion], [Fichero], "
                              "[Ancho], [Alto], [Alto Cabecera], [Alto Pie], [Archivo Imagen], "
                              "[Horizontal Imagen], [Vertical Imagen], [Pagina Predeterminada], [Ticket], "
                              "[Detalle], [Longitud Descripcion], [urlQr]) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, '', 0, 0, ?, ?, True, ?, False)"),
               {codigo, QString::fromUtf8(inicial.descripcion), QString::fromUtf8(inicial.fichero), f.ancho, f.alto,
                f.altoCabecera, f.altoPie, !f.ticket, f.ticket, f.ticket ? kLongitudDescripcionTicket : 50});
    int linea = 0;
    for (const Elemento& e : f.elementos) {
        ++linea;
        bd.Execute(QStringLiteral("INSERT INTO [Campos Impresion Documentos] ([Codigo], [Ubicacion], [Linea], "
                                  "[Campo], [Texto], [Horizontal], [Vertical], [Alineacion], [Fuente], [Tamaño], "
                                  "[Negrita], [Cursiva], [Subrayado], [FinHorizontal], [FinVertical], [Color]) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, False, False, ?, ?, 'Negro')"),
                   {codigo, QString::fromUtf8(e.ubicacion), linea, QString::fromUtf8(e.campo),
                    QString::fromUtf8(e.texto), e.horizontal, e.vertical,
                    e.derecha ? QStringLiteral("Derecha") : QStringLiteral("Izquierda"),
                    f.ticket ? QStringLiteral("Courier New") : QStringLiteral("Arial"),
                    e.tamano > 0 ? e.tamano : f.tamano, e.negrita, e.finHorizontal, e.finVertical});
    }
}

} // namespace

void AnadirDatosIniciales(dao::Database& bd)
{
    bd.Transaccion([&] {
        if (!hayFilas(bd, QStringLiteral("SELECT [Codigo] FROM [Cajas]")))
            bd.Execute(QStringLiteral("INSERT INTO [Cajas] ([Codigo], [Nombre], [Saldo Inicial], [Ubicacion]) "
                                      "VALUES (?, ?, 0, '')"),
                       {kCajaInicial, kNombreCajaInicial});
        if (!hayFilas(bd, QStringLiteral("SELECT [Codigo] FROM [Clientes]")))
            bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (?, ?)"),
                       {kClienteVarios, kNombreClienteVarios});
        for (const FormatoInicial& f : kFormatosIniciales)
            if (!hayFilas(bd, QStringLiteral("SELECT [Codigo] FROM [Formatos Impresion Documentos] WHERE [Fichero]=?"),
                          {QString::fromUtf8(f.fichero)}))
                anadirFormato(bd, f);
    });
}

} // namespace brv::esquema
