/*
 * Turns a document kind into the names the designer may pick, and carries a format's elements
 * between the database and grid text. A kind is first resolved to its source table by
 * TablaOrigenFormato; the column list, the ticket and invoice switches and the sample document all
 * follow from that table. Stored elements are read section by section through CeldasElemento, and
 * FilasElementos parses the same thirteen positions back into rows, so the cell order of those two
 * must change together. Nothing is remembered between calls but constant lists, and the caller
 * passes the database in.
 */
#include "printing/FormatosImpresion.h"

#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "printing/CamposDocumento.h"
#include "printing/ControlImpresora.h"
#include "schema/ClasesDocumento.h"

#include <algorithm>
#include <limits>

namespace brv {

namespace {

// The comparison is exact, so a kind spelt with other capitals matches no list and falls through
// to the caller's remaining branches.
bool en(const QString& clase, std::initializer_list<const char*> clases)
{
    for (const char* c : clases)
        if (clase == QString::fromUtf8(c))
            return true;
    return false;
}

// The kinds whose header lists the customer's names (and the sales extras).
bool claseVentaConCliente(const QString& clase)
{
    return en(clase, {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
                      "Tickets de Venta", "Facturas de Venta", "Notas de Venta"});
}

// The company's names come first for every kind, then one group chosen by kind. The branches
// exclude each other, so a kind named in two of them would take the first. A kind that no branch
// matches keeps the company's names alone.
QStringList nombresCabecera(const QString& clase)
{
    QStringList n = NombresCamposEmpresa();
    const QStringList cobro = {QStringLiteral("Importe en Letra"), QStringLiteral("Importe en Euros"),
                               QStringLiteral("Nombre Obra"), QStringLiteral("Nombre Caja")};
    if (claseVentaConCliente(clase)) {
        n << NombresCamposCliente() << QStringLiteral("Numero (3 digitos)") << QStringLiteral("Nombre Representante")
          << QStringLiteral("Nombre Puesto") << QStringLiteral("Nombre Forma de Pago") << QStringLiteral("Numero Pagina");
    } else if (en(clase, {"Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra", "Notas de Compra"})) {
        n << NombresCamposProveedor() << QStringLiteral("Nombre Obra") << QStringLiteral("Nombre Forma de Pago")
          << QStringLiteral("Numero Pagina");
    } else if (clase == QLatin1String("Partes de Trabajo")) {
        n << QStringLiteral("Nombre Empleado") << QStringLiteral("Nombre Obra") << QStringLiteral("Nombre Tipo de Trabajo")
          << QStringLiteral("Importe Parte");
    } else if (en(clase, {"Recibos de Clientes", "Cobros de Notas de Venta"})) {
        n << cobro << NombresCamposCliente();
    } else if (en(clase, {"Pagos a Proveedores", "Pagos de Notas de Compra"})) {
        n << cobro << NombresCamposProveedor();
    } else if (clase == QLatin1String("Pagos a Representantes")) {
        n << cobro << QStringLiteral("Nombre Representante");
    } else if (clase == QLatin1String("Pagos a Empleados")) {
        n << cobro << QStringLiteral("Nombre Empleado");
    } else if (en(clase, {"Ingresos", "Gastos"})) {
        n << QStringLiteral("Importe en Letra") << QStringLiteral("Importe en Euros") << QStringLiteral("Nombre Caja");
    }
    return n;
}

QStringList nombresDetalle(const QString& clase)
{
    QStringList n = NombresCamposLinea();
    if (clase == QLatin1String("Tickets de Venta"))
        n << QStringLiteral("Detalle") << QStringLiteral("Precio Base") << QStringLiteral("Importe Base")
          << QStringLiteral("Nombre Empleado");
    return n << NombresCamposArticulo();
}

QStringList nombresPie(const QString& clase)
{
    QStringList n = NombresCamposTotales();
    // Tickets are tested first because claseVentaConCliente accepts them too. In the other order a
    // ticket's footer would offer the customer's names instead of the total with tip.
    if (clase == QLatin1String("Tickets de Venta"))
        n << QStringLiteral("Total con Propina");
    else if (claseVentaConCliente(clase))
        n << NombresCamposCliente();
    return n;
}

// The null goes into the row like any other value, so one bad size does not abort the saving of
// the remaining lines.
QVariant byteOVacio(const QString& texto)
{
    try {
        return ConvertirTextoAByte(texto);
    } catch (const std::exception&) {
        // A size that is no whole number from 0 to 255 stores no size.
        return QVariant();
    }
}

} // namespace

// ---- kinds ---------------------------------------------------------------------

const QStringList& ClasesRegistroFormato()
{
    static const QStringList clases = {
        QStringLiteral("Partes de Trabajo"),       QStringLiteral("Recibos de Clientes"),
        QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Pagos a Proveedores"),
        QStringLiteral("Pagos a Representantes"),  QStringLiteral("Pagos a Empleados"),
        QStringLiteral("Pagos de Notas de Compra"), QStringLiteral("Ingresos"),
        QStringLiteral("Gastos"),
    };
    return clases;
}

const QStringList& ClasesFormatoImpresion()
{
    // The record kinds are appended from ClasesRegistroFormato, so a kind added there also reaches
    // this list, and with it TablaImprimible, without a second edit.
    static const QStringList clases = QStringList{
        QStringLiteral("Tickets de Venta"),      QStringLiteral("Presupuestos de Venta"),
        QStringLiteral("Facturas ProForma"),     QStringLiteral("Pedidos de Clientes"),
        QStringLiteral("Albaranes de Venta"),    QStringLiteral("Facturas de Venta"),
        QStringLiteral("Facturas Rectificativas de Venta"), QStringLiteral("Notas de Venta"),
        QStringLiteral("Pedidos a Proveedores"), QStringLiteral("Albaranes de Compra"),
        QStringLiteral("Facturas de Compra"),    QStringLiteral("Facturas Rectificativas de Compra"),
        QStringLiteral("Notas de Compra"),
    } + ClasesRegistroFormato();
    return clases;
}

bool EsClaseDocumentoFormato(const QString& clase)
{
    return BuscarClaseDocumento(clase) != nullptr;
}

QString TablaOrigenFormato(const QString& clase)
{
    // Text that is no document kind comes back unchanged, even when it names no table, so a caller
    // has to check that the table exists.
    return EsClaseDocumentoFormato(clase) ? CabeceraDocumento(clase) : clase;
}

bool ClaseSoloCabecera(const QString& clase)
{
    return ClasesRegistroFormato().contains(clase);
}

bool ClaseConDetalleAlbaranes(const QString& clase)
{
    // Compares the source table and not the kind, so whichever kind CabeceraDocumento maps to this
    // header table qualifies.
    return TablaOrigenFormato(clase) == QLatin1String("Cabecera Facturas de Venta");
}

bool ClaseConLongitudDescripcion(const QString& clase)
{
    return TablaOrigenFormato(clase) == QLatin1String("Cabecera Tickets de Venta");
}

// ---- the field picker -----------------------------------------------------------

QString NombreSeccion(SeccionFormato seccion)
{
    // The enum's numbers are indices into kSeccionesFormato, and LineasSecciones is filled in that
    // same order. Reordering one of them alone would put elements under the wrong section.
    return kSeccionesFormato.at(int(seccion));
}

bool CampoConTextoPropio(const QString& campo)
{
    return campo == kTextoFijo || campo == QLatin1String("Qr");
}

// ClaseSoloCabecera is not consulted here, so a record kind asked for Detalle or Pie still gets
// names. Leaving those sections out is up to the caller.
QStringList CamposOfrecidos(const QString& clase, SeccionFormato seccion, const QStringList& columnasTabla)
{
    QStringList n = columnasTabla;
    switch (seccion) {
    case SeccionFormato::Cabecera: n << nombresCabecera(clase); break;
    case SeccionFormato::Detalle: n << nombresDetalle(clase); break;
    case SeccionFormato::Pie: n << nombresPie(clase); break;
    }
    return n << kTextoFijo << kLinea;
}

QStringList ColumnasTablaOrigen(dao::Database& bd, const QString& clase)
{
    const QString tabla = TablaOrigenFormato(clase);
    QStringList columnas;
    // The table is looked for before its definition is read, so a kind without one yields an empty
    // list and CamposOfrecidos can still add the calculated names.
    if (tabla.isEmpty() || !bd.existeTabla(tabla))
        return columnas;
    for (const dao::Field& f : bd.TableDefinition(tabla).Fields)
        columnas << f.Name;
    return columnas;
}

// ---- element rows and grid lines ---------------------------------------------------

LineaFormato CeldasElemento(const dao::Recordset& e)
{
    // A name's place here is its cell number in the grid, which FilasElementos reads back by
    // index: 0 is Campo, 6 Tamaño, 7 to 9 the styles, and 12 the colour added below. A column
    // inserted here shifts the later indices there and must also raise kColumnasElemento.
    static const char* const columnas[] = {"Campo",     "Texto",   "Horizontal", "Vertical",      "Alineacion",
                                           "Fuente",    "Tamaño",  "Negrita",    "Cursiva",       "Subrayado",
                                           "FinHorizontal", "FinVertical"};
    LineaFormato celdas;
    for (const char* c : columnas)
        celdas << FormatearValor(e(QString::fromUtf8(c)));
    const QString color = FormatearValor(e(QStringLiteral("Color")));
    // The fallback is the first entry of NombresColoresImpresion. An element stored without a
    // colour is therefore written with that name once its cells are saved again.
    celdas << (color.isEmpty() ? NombresColoresImpresion().constFirst() : color);
    return celdas;
}

LineasSecciones LeerLineasFormato(dao::Database& bd, qint32 codigo)
{
    LineasSecciones lineas;
    for (int s = 0; s < 3; ++s) {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=? AND [Ubicacion]=? "
                           "ORDER BY [Linea]"),
            {codigo, kSeccionesFormato.at(s)}, dao::dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext())
            lineas[size_t(s)].push_back(CeldasElemento(rs));
        rs.Close();
    }
    return lineas;
}

std::vector<ValoresFila> FilasElementos(const std::vector<LineaFormato>& lineas)
{
    std::vector<ValoresFila> filas;
    for (size_t n = 0; n < lineas.size(); ++n) {
        LineaFormato c = lineas[n];
        // Pads the local copy, not the caller's line, so that the fixed indices up to 12 below can
        // be read with at(), which must not be given an index past the end.
        while (c.size() < kColumnasElemento)
            c << QString();
        // The number stored comes from the position n and not from a count of the rows kept: a
        // filled, a blank and a filled line give rows with "Linea" 1 and 3.
        if (c.at(0).isEmpty())
            continue;
        // Only the exact text "Si" counts, which is what FormatearValor gives for a stored yes;
        // "si" or "SI" would clear the style.
        auto si = [&](int i) { return c.at(i) == QLatin1String("Si"); };
        filas.push_back({
            {QStringLiteral("Linea"), qint32(n + 1)},
            {QStringLiteral("Campo"), c.at(0).left(25)},
            {QStringLiteral("Texto"), c.at(1).left(255)},
            {QStringLiteral("Horizontal"), ConvertirTextoASingle(c.at(2))},
            {QStringLiteral("Vertical"), ConvertirTextoASingle(c.at(3))},
            {QStringLiteral("Alineacion"), c.at(4).left(10)},
            {QStringLiteral("Fuente"), c.at(5).left(25)},
            {QStringLiteral("Tamaño"), byteOVacio(c.at(6))},
            {QStringLiteral("Negrita"), si(7)},
            {QStringLiteral("Cursiva"), si(8)},
            {QStringLiteral("Subrayado"), si(9)},
            {QStringLiteral("FinHorizontal"), ConvertirTextoASingle(c.at(10))},
            {QStringLiteral("FinVertical"), ConvertirTextoASingle(c.at(11))},
            {QStringLiteral("Color"), c.at(12)},
        });
    }
    return filas;
}

void EscribirLineasFormato(dao::Database& bd, qint32 codigo, const LineasSecciones& lineas)
{
    // An empty section is replaced as well, so elements removed from the grid also leave the
    // table. Without the one transaction, a failure in the footer would leave the header and
    // detail already changed.
    bd.Transaccion([&] {
        for (int s = 0; s < 3; ++s)
            ReemplazarFilasHijas(bd, kTablaCamposImpresion,
                                 {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Ubicacion"), kSeccionesFormato.at(s)}},
                                 FilasElementos(lineas[size_t(s)]));
    });
}

QString NumeroNormalizado(const QString& texto)
{
    // This is the conversion FilasElementos applies to positions, so the text shown after typing
    // is the number that will be stored.
    return FormatearValor(QVariant(ConvertirTextoASingle(texto)));
}

QString TextoQr(const QVariant& valor, const QString& porDefecto)
{
    // Only a null takes the default; a stored zero counts as a value.
    return valor.isNull() ? porDefecto : FormatearValor(valor);
}

int LongitudDescripcionAGuardar(bool aplica, const QString& texto)
{
    if (!aplica)
        return 16;
    // The number is converted first and then held in range: 0 and -5 become 1, 55 becomes 40.
    return std::clamp(int(ConvertirTextoALong(texto)), 1, 40);
}

// ---- what is stored ------------------------------------------------------------

std::optional<QString> ContenidoFormatoGuardado(dao::Database& bd, qint32 codigo)
{
    auto fila = [](const dao::Recordset& rs) {
        QStringList valores;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant v = rs.value(i);
            // Null and empty differ: a null QR column loads with its default.
            valores << (v.isNull() ? QStringLiteral("\x01") : v.toString());
        }
        // Columns are joined by one control character and rows by another, so that moved text
        // shows: "ab" and "c" give another result than "a" and "bc".
        return valores.join(QChar(0x1f));
    };
    dao::Recordset formato = bd.OpenRecordset(
        QStringLiteral("SELECT * FROM [Formatos Impresion Documentos] WHERE [Codigo]=?"), {codigo},
        dao::dbOpenForwardOnly);
    // A missing format answers nothing, which differs from a format without elements: that one
    // still gives the text of its own row.
    if (formato.Eof())
        return std::nullopt;
    QStringList contenido{fila(formato)};
    formato.Close();
    // The fixed order is part of the comparison. Without it the same rows could arrive in another
    // sequence and an untouched format would look changed.
    dao::Recordset elementos = bd.OpenRecordset(
        QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=? ORDER BY [Ubicacion], [Linea]"),
        {codigo}, dao::dbOpenForwardOnly);
    for (; !elementos.Eof(); elementos.MoveNext())
        contenido << fila(elementos);
    return contenido.join(QChar(0x1e));
}

// ---- preview and test print -----------------------------------------------------

QString TextoPruebaTicket(PruebaFormato prueba)
{
    return prueba == PruebaFormato::VistaPrevia
               ? QStringLiteral("No es posible disponer de una vista previa de un formato de impresión diseñado para tickets.")
               : QStringLiteral("No es posible tener una prueba de impresión de un formato de impresión diseñado para tickets.");
}

QString TextoSinMuestra(const QString& clase, PruebaFormato prueba)
{
    return QStringLiteral("Ha de crear algun(a) ") + clase
           + (prueba == PruebaFormato::VistaPrevia ? QStringLiteral(" para poder hacer una vista previa.")
                                                   : QStringLiteral(" para poder hacer una prueba de impresión."));
}

std::optional<qint32> NumeroMuestraFormato(dao::Database& bd, const QString& clase)
{
    const QString tabla = TablaOrigenFormato(clase);
    const dao::TableDef definicion = bd.TableDefinition(tabla);
    // Without columns there is nothing to sort by or read, so the answer is the same as for a
    // table with no rows.
    if (definicion.Fields.empty())
        return std::nullopt;
    const QString primera = definicion.Fields.front().Name;
    // Names cannot be bound as parameters, so both are written into the statement in brackets.
    // Descending order with TOP 1 gives the highest number: of 3, 12 and 7 in a numeric column,
    // 12.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TOP 1 [%1] FROM [%2] ORDER BY [%1] DESC").arg(primera, tabla),
                                         dao::dbOpenForwardOnly);
    if (rs.Eof())
        return std::nullopt;
    const QVariant valor = rs.value(0);
    rs.Close();
    bool ok = false;
    const qlonglong numero = valor.toLongLong(&ok);
    // The range is checked on the 64-bit value before narrowing. Otherwise 4294967297 would turn
    // into 1 and a different document would serve as the sample.
    if (!ok || numero < std::numeric_limits<qint32>::min() || numero > std::numeric_limits<qint32>::max())
        throw ErrorNumerado(13, QStringLiteral("No coinciden los tipos: el primer campo de ") + tabla
                                    + QStringLiteral(" no es un número de documento"));
    return qint32(numero);
}

} // namespace brv
