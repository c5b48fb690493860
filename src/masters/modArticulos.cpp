/*
 * Holds an article as typed values under their column names and keeps its prices with and without
 * VAT in step. One column table drives the defaults, the read, the conversions from and to text
 * and the write. Stored prices live in `valores_`, those with VAT in `conIva_` under their box
 * number, and the two Companero functions lead from one box to the other. After a read `conIva_`
 * is empty until calcularPreciosConIva fills it. The remaining functions handle the bar-code
 * lines, the counts, questions and deletions around removing an article, and file names.
 */
#include "masters/modArticulos.h"

#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "platform/Errores.h"
#include "core/modFormatos.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace brv {

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }

// Builds the table in three parts, with loops for the two runs of nine numbered columns. An entry
// without a third value keeps box -1. The names must match the database columns, since reading and
// writing look them up by name.
std::vector<ColumnaArticulo> construirColumnas()
{
    using namespace dao;
    std::vector<ColumnaArticulo> c = {
        {u8("Referencia"), dbText, 0},
        {u8("Descripcion"), dbText, 1},
        {u8("Familia"), dbLong},
        {u8("Tipo Impuesto"), dbLong},
        {u8("Proveedor 1"), dbLong},
        {u8("Proveedor 2"), dbLong},
        {u8("Proveedor 3"), dbLong},
        {u8("Descripcion Corta"), dbText, 47},
        {u8("No Actualizar Stock"), dbBoolean},
        {u8("Ubicacion"), dbText, 7},
        {u8("Stock"), dbDouble, 8},
        {u8("Stock Minimo"), dbSingle, 9},
        {u8("Stock Maximo"), dbDouble, 10},
        {u8("Stock Optimo"), dbSingle, 11},
        {u8("Minimo Vender"), dbSingle, 12},
        {u8("Minimo Comprar"), dbSingle, 13},
        {u8("Referencia Proveedor"), dbText, 14},
        {u8("Referencia Proveedor 2"), dbText, 50},
        {u8("Referencia Proveedor 3"), dbText, 51},
        {u8("Precio Compra Proveedor"), dbSingle, 52},
        {u8("Precio Compra Proveedor 2"), dbSingle, 53},
        {u8("Precio Compra Proveedor 3"), dbSingle, 54},
        {u8("No Avisar Stock"), dbBoolean},
        {u8("Descripcion Centrada"), dbBoolean},
        {u8("Color Fondo"), dbLong},
        {u8("Color Texto"), dbLong},
        {u8("Fuente"), dbText},
        {u8("Tamaño"), dbInteger, 71},
        {u8("Negrita"), dbBoolean},
        {u8("Cursiva"), dbBoolean},
        {u8("Subrayado"), dbBoolean},
        {u8("Mostrar en Agenda"), dbBoolean},
    };
    // PVP 1 takes box 15 and PVP 9 box 23, the range the Companero functions test.
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("PVP %1").arg(i), dbSingle, kCampoPVP1 + i - 1});
    c.push_back({u8("Observaciones"), dbMemo, 24});
    c.push_back({u8("Archivo Imagen"), dbText, 25});
    c.push_back({u8("Oferta"), dbLong});
    c.push_back({u8("Precio Medio Compra"), dbSingle, kCampoPrecioMedio});
    c.push_back({u8("Ultimo Precio Compra"), dbSingle, kCampoUltimoPrecio});
    // The margins take boxes 38 to 46, right after the average purchase price in 37.
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("Beneficio PVP %1").arg(i), dbSingle, 37 + i});
    const std::vector<ColumnaArticulo> resto = {
        {u8("Medida"), dbSingle, 27},         {u8("Unidad Medida"), dbText, 28},
        {u8("Peso"), dbSingle, 29},           {u8("Tabla Descuento"), dbInteger, 32},
        {u8("Fecha Alta"), dbDate, 33},       {u8("Fecha Caducidad"), dbDate, 34},
        {u8("Dias Garantia"), dbLong, 35},    {u8("Unidades Bulto"), dbLong, 36},
        {u8("Compuesto"), dbBoolean},
    };
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

// Tests the start of the name, so "Beneficio PVP 1", a margin, does not count as a price.
bool esPrecio(const QString& columna)
{
    return columna.startsWith(QLatin1String("PVP ")) || columna.startsWith(QLatin1String("Precio "))
           || columna == QLatin1String("Ultimo Precio Compra");
}

// Serves both a new record and a null cell read from a row. A date has no neutral value, so it
// stays an invalid variant, which Escribir stores as null.
QVariant valorInicial(const ColumnaArticulo& c)
{
    switch (c.tipo) {
    case dao::dbBoolean: return false;
    case dao::dbDate: return QVariant();
    case dao::dbText: case dao::dbMemo: return QString();
    case dao::dbSingle: case dao::dbDouble: return 0.0;
    default: return 0;
    }
}

// Characters no file name may hold on any of the systems the program runs on.
const QRegularExpression& caracteresNoValidos()
{
    // Shared by the two file-name functions: one removes these characters, the other replaces
    // them. Control characters are included.
    static const QRegularExpression re(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    return re;
}

} // namespace

const std::vector<ColumnaArticulo>& ColumnasArticulo()
{
    // Built at the first call and constant from then on, so the pointers ColumnaDeCampo gives out
    // stay valid.
    static const std::vector<ColumnaArticulo> columnas = construirColumnas();
    return columnas;
}

const ColumnaArticulo* ColumnaDeCampo(int campo)
{
    // Without this test, -1 would match the first column that has no box, "Familia".
    if (campo < 0)
        return nullptr;
    for (const ColumnaArticulo& c : ColumnasArticulo())
        if (c.campo == campo)
            return &c;
    return nullptr;
}

// Box 17 (PVP 3) gives 60 + 17 - 15 = 62; boxes 30 and 37 lie outside that run and are paired one
// by one.
int CompaneroConIva(int campoSinIva)
{
    if (campoSinIva >= kCampoPVP1 && campoSinIva < kCampoPVP1 + 9)
        return kCampoPVP1ConIva + campoSinIva - kCampoPVP1;
    if (campoSinIva == kCampoUltimoPrecio)
        return kCampoUltimoPrecioConIva;
    if (campoSinIva == kCampoPrecioMedio)
        return kCampoPrecioMedioConIva;
    return -1;
}

// The exact inverse of CompaneroConIva: 62 gives 17 again. A new pair has to be added to both
// functions.
int CompaneroSinIva(int campoConIva)
{
    if (campoConIva >= kCampoPVP1ConIva && campoConIva < kCampoPVP1ConIva + 9)
        return kCampoPVP1 + campoConIva - kCampoPVP1ConIva;
    if (campoConIva == kCampoUltimoPrecioConIva)
        return kCampoUltimoPrecio;
    if (campoConIva == kCampoPrecioMedioConIva)
        return kCampoPrecioMedio;
    return -1;
}

// The rate is a percentage, not a factor: 10 at 21 gives 12.1.
double PrecioConIva(double sinIva, double iva) { return sinIva * iva / 100.0 + sinIva; }

double PrecioSinIva(double conIva, double iva)
{
    // At 21 the divisor is 1.21, so 12.1 gives back 10. At -100 it is exactly 0 and the division
    // would have no result.
    const double divisor = iva / 100.0 + 1.0;
    if (divisor == 0.0)
        throw ErrorNumerado(11, QStringLiteral("Un tipo de IVA del %1 % no deja precio sin IVA").arg(FormatearValor(iva)));
    return conIva / divisor;
}

QString TextoPrecioSimple(double valor)
{
    // A whole value keeps every digit; any other is shown as a single-precision figure would be.
    if (valor == std::trunc(valor))
        return FormatearValor(valor);
    return FormatearValor(QVariant(float(valor)));
}

RegistroArticulo::RegistroArticulo()
{
    for (const ColumnaArticulo& c : ColumnasArticulo())
        valores_[c.nombre] = valorInicial(c);
    // These come after the loop because they override its general defaults of 0 and empty text.
    valores_[QStringLiteral("Color Fondo")] = qint64(-2147483633);
    valores_[QStringLiteral("Fuente")] = QStringLiteral("Arial");
    valores_[QString::fromUtf8("Tamaño")] = 9;
}

RegistroArticulo RegistroArticulo::Leer(const dao::Recordset& rs)
{
    RegistroArticulo r;
    for (const ColumnaArticulo& c : ColumnasArticulo()) {
        const QVariant v = rs(c.nombre);
        // Each column is overwritten, so the look set by the constructor does not survive a null:
        // a null "Fuente" reads as an empty text, not as "Arial".
        r.valores_[c.nombre] = v.isNull() ? valorInicial(c) : v;
    }
    return r;
}

QVariant RegistroArticulo::valor(const QString& columna) const
{
    const auto i = valores_.find(columna);
    return i == valores_.end() ? QVariant() : i->second;
}

// Leaves the prices with VAT alone: a price set here or through fijarTexto keeps its old companion
// until it is worked out again. A name outside ColumnasArticulo is kept, but Escribir does not
// write it.
void RegistroArticulo::fijar(const QString& columna, const QVariant& valor) { valores_[columna] = valor; }

// Only a date can answer false. An exception from one of the number conversions is not caught here
// and reaches the caller, with the old value still in place.
bool RegistroArticulo::fijarTexto(const ColumnaArticulo& c, const QString& texto)
{
    switch (c.tipo) {
    case dao::dbSingle: valores_[c.nombre] = ConvertirTextoASingle(texto); return true;
    case dao::dbDouble: valores_[c.nombre] = ConvertirTextoADouble(texto); return true;
    case dao::dbInteger: valores_[c.nombre] = ConvertirTextoAInteger(texto); return true;
    case dao::dbLong: valores_[c.nombre] = ConvertirTextoALong(texto); return true;
    case dao::dbDate:
        try {
            const QDateTime f = ConvertirTextoAFecha(texto);
            // The conversion above runs first, so if it throws the old date has not been touched.
            valores_[c.nombre] = texto.trimmed().isEmpty() ? QVariant() : QVariant(f);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    default: valores_[c.nombre] = texto; return true;
    }
}

QString RegistroArticulo::texto(const ColumnaArticulo& c) const
{
    const QVariant v = valor(c.nombre);
    // The stored number keeps its full precision; only the text returned here is shortened.
    if (c.tipo == dao::dbSingle && esPrecio(c.nombre))
        return TextoPrecioSimple(v.toDouble());
    return FormatearValor(v);
}

void RegistroArticulo::Escribir(dao::Recordset& rs) const
{
    for (const ColumnaArticulo& c : ColumnasArticulo()) {
        // The reference and the description are the window's own fields.
        if (c.campo == 0 || c.campo == 1)
            continue;
        const QVariant v = valor(c.nombre);
        if (c.tipo == dao::dbDate && !v.isValid())
            rs.setValue(c.nombre, QVariant());
        else
            rs.setValue(c.nombre, v);
    }
}

double RegistroArticulo::precioConIva(int campoConIva) const
{
    const auto i = conIva_.find(campoConIva);
    // A price not worked out yet reads as 0, the same as a price that really is 0.
    return i == conIva_.end() ? 0.0 : i->second;
}

// Needed after Leer, which fills only the stored prices. The results are not rounded here.
void RegistroArticulo::calcularPreciosConIva(double iva)
{
    for (const ColumnaArticulo& c : ColumnasArticulo())
        if (const int con = CompaneroConIva(c.campo); con >= 0)
            conIva_[con] = PrecioConIva(valor(c.nombre).toDouble(), iva);
}

// A box that is not one of the paired prices is ignored without notice. With 10 at 21, 10 is
// stored and 12.1 held.
void RegistroArticulo::fijarPrecioSinIva(int campoSinIva, double neto, double iva)
{
    const ColumnaArticulo* c = ColumnaDeCampo(campoSinIva);
    const int con = CompaneroConIva(campoSinIva);
    if (!c || con < 0)
        return;
    valores_[c->nombre] = neto;
    conIva_[con] = PrecioConIva(neto, iva);
}

void RegistroArticulo::fijarPrecioConIva(int campoConIva, double bruto, double iva)
{
    const int sin = CompaneroSinIva(campoConIva);
    if (sin < 0)
        return;
    // With two decimals, a typed 9.999 is held as 10, and at 21 the stored price becomes 10 / 1.21
    // = 8.2644..., which is not rounded.
    if (campoConIva != kCampoPrecioMedioConIva)
        bruto = Redondear(bruto, DecimalesDeTipo(MonedaPrincipal));
    // Comes before both writes because it can throw; a refused rate then leaves the pair as it
    // was.
    const double neto = PrecioSinIva(bruto, iva);
    conIva_[campoConIva] = bruto;
    // The pointer needs no test as long as each paired box without VAT (15 to 23, 30 and 37) stays
    // in the column table.
    valores_[ColumnaDeCampo(sin)->nombre] = neto;
}

// Needs the prices with VAT already held. Called straight after Leer, without
// calcularPreciosConIva, it would find them all 0 and set the stored prices to 0. The rate is
// taken as given; nothing here checks that it belongs to `tipo`.
void RegistroArticulo::cambiarTipoImpuesto(qint32 tipo, double iva)
{
    const int decimales = DecimalesDeTipo(MonedaPrincipal);
    std::map<int, double> brutos, netos;
    for (const ColumnaArticulo& c : ColumnasArticulo())
        if (const int con = CompaneroConIva(c.campo); con >= 0) {
            // A price held as 12.1 at 21 and moved to a rate of 10 stores 12.1 / 1.1 = 11. Moved
            // back to 21, it stores 12.1 / 1.21 = 10 again, because the held 12.1 never changed.
            brutos[con] = Redondear(precioConIva(con), decimales);
            netos[c.campo] = PrecioSinIva(brutos[con], iva);
        }
    // Every price was worked out before any is written: a refused rate changes nothing.
    for (auto [con, bruto] : brutos)
        conIva_[con] = bruto;
    for (auto [sin, neto] : netos)
        valores_[ColumnaDeCampo(sin)->nombre] = neto;
    // Set last, once nothing more can throw, so the type and the prices change together.
    valores_[QStringLiteral("Tipo Impuesto")] = tipo;
}

bool RegistroArticulo::ajustarPrecioSegunBeneficio(int n, double iva)
{
    if (n < 1 || n > 9)
        return false;
    // Both figures come from the stored values, so the result is a price without VAT: a cost of 8
    // with a margin of 25 gives 8 + 8 × 25 / 100 = 10.
    const double coste = valor(QStringLiteral("Ultimo Precio Compra")).toDouble();
    const double margen = valor(QStringLiteral("Beneficio PVP %1").arg(n)).toDouble();
    return fijarPVP(n, Redondear(coste + coste * margen / 100.0, DecimalesDeTipo(MonedaPrincipal)), iva);
}

bool RegistroArticulo::fijarPVP(int n, double precio, double iva)
{
    // Keeps the box inside the PVP run. Without it, 16 would reach box 30 and overwrite the last
    // purchase price, and 10 would reach box 24, set nothing and still answer true.
    if (n < 1 || n > 9)
        return false;
    fijarPrecioSinIva(kCampoPVP1 + n - 1, precio, iva);
    return true;
}

double IvaDeTipo(dao::Database& bd, qint32 tipo)
{
    dao::Recordset rs =
        bd.OpenRecordset(QStringLiteral("SELECT [IVA] FROM [Tipos de Impuestos] WHERE [Codigo]=?"), {tipo});
    // With a rate of 0 for an unknown type, the prices with and without VAT come out equal.
    return rs.Eof() ? 0.0 : rs(QStringLiteral("IVA")).toDouble();
}

QString ReferenciaPropuesta(const QString& siguiente)
{
    // ASCII digits only, and at least one, so an empty text also gives no proposal.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    if (!digitos.match(siguiente).hasMatch())
        return QString();
    // "42" becomes "0000042" and "9999" becomes "0009999", but "12345" stays as it is.
    if (siguiente.size() < 5)
        return siguiente.rightJustified(7, QLatin1Char('0'));
    return siguiente;
}

std::vector<LineaBarras> LeerBarrasArticulo(dao::Database& bd, const QString& referencia)
{
    std::vector<LineaBarras> lineas;
    // [Linea] sets the order but is not returned. Lines stored as 1 and 3 come back at positions 0
    // and 1, and writing that list again numbers them 1 and 2.
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Codigo Barras], [Descripcion], [Notas] FROM [%1] WHERE [Articulo]=? ORDER BY [Linea]")
            .arg(kTablaBarras),
        {referencia});
    for (; !rs.Eof(); rs.MoveNext())
        lineas.push_back({FormatearValor(rs(QStringLiteral("Codigo Barras"))),
                          FormatearValor(rs(QStringLiteral("Descripcion"))), FormatearValor(rs(QStringLiteral("Notas")))});
    return lineas;
}

void EscribirBarrasArticulo(dao::Database& bd, const QString& referencia, const std::vector<LineaBarras>& lineas)
{
    // The old lines go first. If an insert then fails, only the rollback of the caller's
    // transaction brings them back.
    bd.Execute(QStringLiteral("DELETE FROM [%1] WHERE [Articulo]=?").arg(kTablaBarras), {referencia});
    const QString insertar =
        QStringLiteral("INSERT INTO [%1] ([Articulo], [Linea], [Codigo Barras], [Descripcion], [Notas]) VALUES (?, ?, ?, ?, ?)")
            .arg(kTablaBarras);
    for (size_t i = 0; i < lineas.size(); ++i) {
        const LineaBarras& l = lineas[i];
        // A line that holds only notes counts as empty, so its notes are not stored.
        if (l.vacia())
            continue;
        // The number comes from the position in the list: with the second of three lines empty, 1
        // and 3 are written. Texts over the length limits are cut, without an error.
        bd.Execute(insertar, {referencia, qint32(i + 1), l.codigo.left(kLargoCodigoBarras),
                              l.descripcion.left(kLargoDescripcionBarras), l.notas.left(kLargoNotasBarras)});
    }
}

QStringList CompuestosQueLoLlevan(dao::Database& bd, const QString& referencia)
{
    QStringList r;
    // The left join keeps a component line even when its composite is no longer in [Articulos];
    // the description is then null and the notice below takes its place.
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT c.[Articulo], a.[Descripcion] FROM [%1] c LEFT JOIN [Articulos] a ON a.[Referencia]=c.[Articulo] "
                       "WHERE c.[Referencia]=? ORDER BY c.[Articulo]")
            .arg(kTablaCompuestos),
        {referencia});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant d = rs(QStringLiteral("Descripcion"));
        r << FormatearValor(rs(QStringLiteral("Articulo"))) + QStringLiteral(" - ")
                 + (d.isNull() ? QStringLiteral(" ¡¡ NO EXISTE !! ") : FormatearValor(d));
    }
    return r;
}

int ComponentesDelArticulo(dao::Database& bd, const QString& referencia)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT Count(*) AS n FROM [%1] WHERE [Articulo]=?").arg(kTablaCompuestos), {referencia});
    // A count without grouping gives one row even when nothing matches, so no end test is needed.
    return rs(QStringLiteral("n")).toInt();
}

// Counts lines, not documents: an article on two lines of one invoice adds 2.
qint64 LineasDocumentosDelArticulo(dao::Database& bd, const QString& referencia)
{
    qint64 n = 0;
    for (const char* clase : {"Albaranes de Compra", "Albaranes de Venta", "Facturas de Compra", "Facturas de Venta",
                              "Facturas ProForma", "Facturas Rectificativas de Compra",
                              "Facturas Rectificativas de Venta", "Notas de Compra", "Notas de Venta",
                              "Pedidos a Proveedores", "Pedidos de Clientes", "Presupuestos de Venta",
                              "Tickets de Venta"}) {
        const QString tabla = QStringLiteral("Lineas ") + QString::fromUtf8(clase);
        // A database may lack some of these tables; a missing one adds nothing, where the query on
        // it would fail.
        if (!bd.existeTabla(tabla))
            continue;
        dao::Recordset rs =
            bd.OpenRecordset(QStringLiteral("SELECT Count(*) AS n FROM [%1] WHERE [Articulo]=?").arg(tabla), {referencia});
        n += rs(QStringLiteral("n")).toLongLong();
    }
    return n;
}

// An empty text tells the caller there is nothing to ask. Otherwise each composite goes on its own
// line, with a carriage return as the line break.
QString PreguntaComponente(const QStringList& compuestos)
{
    if (compuestos.isEmpty())
        return QString();
    QString t = QString::fromUtf8("Este artículo forma parte en la composición de los siguientes artículos compuestos:\r");
    for (const QString& c : compuestos)
        t += c + QLatin1Char('\r');
    return t + QString::fromUtf8("\r¿Realmente confirma la eliminación de este artículo?\r");
}

QString PreguntaCompuesto(int componentes)
{
    // Zero components means the article is not a composite, so there is no question.
    if (componentes <= 0)
        return QString();
    return QString::fromUtf8("Este artículo es compuesto y lo forman %1 artículo(s) componente(s)\r"
                             "¿Realmente confirma la eliminación de este artículo?\r")
        .arg(componentes);
}

void BorrarDependientesArticulo(dao::Database& bd, const QString& referencia)
{
    bd.Execute(QStringLiteral("DELETE FROM [%1] WHERE [Articulo]=?").arg(kTablaCompuestos), {referencia});
    // The bar-code table may be absent, so it is looked for first; the table of composites is
    // taken to exist.
    if (bd.existeTabla(kTablaBarras))
        bd.Execute(QStringLiteral("DELETE FROM [%1] WHERE [Articulo]=?").arg(kTablaBarras), {referencia});
}

QString NombreImagenArticulo(const QString& referencia)
{
    QString n = referencia;
    // Removes pairs of dots, so a single dot stays: "A/1.5" gives "A1.5". A reference made up only
    // of removed characters gives an empty name.
    n.remove(QStringLiteral(".."));
    n.remove(caracteresNoValidos());
    return n;
}

QString FicheroBarrasExcel(const QString& carpeta, const QString& referencia)
{
    QString n = referencia;
    // Replaces where NombreImagenArticulo removes, so the length is kept: "A/1" gives
    // "barras_A_1.xlsx". Dots are left as they are.
    n.replace(caracteresNoValidos(), QStringLiteral("_"));
    return carpeta + QStringLiteral("/barras_") + n + QStringLiteral(".xlsx");
}

} // namespace brv
