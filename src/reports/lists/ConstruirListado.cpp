/*
 * Turns a list's query into columns and rows of shown texts, with the figure behind each cell, the
 * widths, the sums and a record count. listado_en_pantalla lays out the columns through
 * Construccion, then gives each record to one row maker, either straight from the documents' walk
 * or from records read beforehand and matched to their totals by number. The row maker fills
 * fields, totals and calculated fields in that order and takes the row back when a range or list
 * rule excludes it. Columns, sums and kept texts share that numbering, so the order must hold
 * throughout.
 */
#include "reports/lists/ConstruirListado.h"

#include "core/ModClaves.h"
#include "core/frmAcerca.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "printing/modCamposCalculados.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"


#include <algorithm>
#include <bit>
#include <optional>
#include <numeric>
#include <cmath>

namespace brv {
namespace {

// 1440 twips to the inch over 2.54 cm gives 566.9, rounded up to a whole number.
constexpr double kTwipsPorCm = 567.0;

bool EnLista(const QString& nombre, std::initializer_list<const char*> nombres)
{
    for (const char* n : nombres)
        if (nombre == QLatin1String(n))
            return true;
    return false;
}

// Everything but yes/no, date and text types goes right. A field with no definition is passed in
// as dbText, so it lands on the left.
bool AlineadoIzquierda(int tipo)
{
    return tipo == dao::dbBoolean || tipo == dao::dbDate || tipo == dao::dbText || tipo == dao::dbMemo;
}

// The coded fields shown by name with "Mostrar campos asociados": the table
// and the field shown.
struct Asociado {
    const char* campo;
    const char* tabla;
    const char* mostrado;
};
constexpr Asociado kAsociados[] = {
    {"Familia", "Familias", "Nombre"},
    {"Tipo Impuesto", "Tipos de Impuestos", "Nombre"},
    {"Proveedor 1", "Proveedores", "Razon Social"},
    {"Proveedor 2", "Proveedores", "Razon Social"},
    {"Proveedor 3", "Proveedores", "Razon Social"},
    {"Proveedor", "Proveedores", "Razon Social"},
    {"Cliente", "Clientes", "Razon Social"},
    {"Oferta", "Ofertas", "Nombre"},
    {"Zona", "Zonas", "Nombre"},
    {"Representante", "Representantes", "Nombre"},
    {"Empleado", "Empleados", "Nombre"},
    {"Puesto", "Puestos", "Nombre"},
    {"Caja", "Cajas", "Nombre"},
    {"Forma de Pago", "Formas de Pago", "Nombre"},
};

// Gives the table and field to look up, or null when the value is to be shown as it is.
// crearColumnas and claseCelda both ask here, so the alignment of a column and the way its cells
// are made agree. The pointer is into the constant table and stays valid.
const Asociado* AsociadoDe(const QString& campo, const QString& tabla)
{
    // The ticket header keeps the payment method's text, not its code.
    if (campo == QLatin1String("Forma de Pago") && tabla == QLatin1String("Cabecera Tickets de Venta"))
        return nullptr;
    for (const Asociado& a : kAsociados)
        if (campo == QLatin1String(a.campo))
            return &a;
    return nullptr;
}

// Texts and figures of one build.
struct Construccion {
    // These are references to the arguments of one listado_en_pantalla call, so the object must
    // not outlive that call. Results are written through r while the list is being built.
    dao::Database& bd;
    const DefinicionListado& d;
    const ConsultaListado& c;
    const AjustesImportes& aj;
    const MedidorColumnas& medidor;
    ResultadoListado& r;

    int decimales() const { return aj.decimalesMoneda(aj.MonedaPrincipal); }

    // An amount as the list shows amounts: in both currencies with "Importes
    // en ...", else in the main currency.
    QString textoImporte(double v) const
    {
        return d.dual ? FormatearImporteMonedas(aj, v) : FormatearImporte(v, decimales());
    }

    // Appends a column whose width starts at that of its heading; the cells can then only widen
    // it.
    void columna(const QString& titulo, Alineacion alineacion, ColumnaListado::Origen origen, bool suma)
    {
        ColumnaListado col;
        col.titulo = titulo;
        col.ancho = medidor.medir(titulo);
        col.alineacion = alineacion;
        col.origen = origen;
        col.suma = suma;
        r.columnas.push_back(col);
    }

    // Lays the columns out as listed fields, document totals, calculated fields. The row maker
    // finds its cells by that layout: with 4 fields and 2 totals, the first calculated field is
    // column 6. tipos needs an entry for each listed field.
    void crearColumnas(const std::vector<int>& tipos)
    {
        const bool ranking = d.modelo >= 8901 && d.modelo <= 8904;
        for (int i = 0; i < c.camposListados; ++i) {
            const QString& n = c.campos[i];
            bool izquierda = AlineadoIzquierda(tipos[size_t(i)]) ||
                             EnLista(n, {"Numero Gasto", "Numero Pago", "Numero Cobro", "Numero Ingreso",
                                         "Numero Recibo", "Numero Fabricacion", "Numero", "Codigo"});
            if (d.asociados && AsociadoDe(n, d.tabla))
                izquierda = true;
            // The same classification that later formats the cells decides whether the column is
            // summed, so a field treated as an amount also gets its sum.
            const bool suma = claseCelda(n) == Celda::Suma;
            columna(n, izquierda ? Alineacion::Izquierda : Alineacion::Derecha, ColumnaListado::Origen::Campo, suma);
            if (n == d.orden)
                r.columnas.back().icono = 1;
        }
        // In the rankings the order field leads the list: its arrow goes.
        if (ranking && !r.columnas.empty())
            r.columnas.front().icono = 0;
        for (const QString& t : c.totales)
            columna(t, Alineacion::Derecha, ColumnaListado::Origen::Total, true);
        for (const QString& k : c.calculados) {
            const QString tipo = d.tipo_campo_calculado(k);
            columna(k, tipo == QLatin1String("fecha") ? Alineacion::Izquierda : Alineacion::Derecha,
                    ColumnaListado::Origen::Calculado,
                    tipo == QLatin1String("cantidad") || tipo == QLatin1String("importe"));
            // The calculated column a ranking is sorted by. If the list does not include it,
            // columnaOrdenada stays at -1 and the rows keep the query's order.
            const bool clasifica = (d.modelo == 8901 && k == QLatin1String("Stock Vendido")) ||
                                   ((d.modelo == 8902 || d.modelo == 8903) && k == QLatin1String("Importe Total Facturas")) ||
                                   (d.modelo == 8904 && k == QLatin1String("Stock Comprado"));
            if (clasifica) {
                r.columnas.back().icono = 2;
                r.columnaOrdenada = int(r.columnas.size()) - 1;
            }
        }
        // Sized once all three groups of columns exist, so that sums and columns share their
        // indexes.
        r.sumas.assign(r.columnas.size(), 0.0);
    }

    // How a table field's cell is shown, by the field's name and mark.
    enum class Celda { Suma, CodigoPostal, Hora, Moneda, Asociado, AsociadoConNif, Valor };
    // The tests run in order: a name in the first list is an amount even if it could also be
    // looked up, and Valor is what remains. The answer depends on the definition and the name, not
    // on the record, so it is worked out once per column.
    Celda claseCelda(const QString& n) const
    {
        if (EnLista(n, {"Stock", "Stock Minimo", "Stock Maximo", "Stock Optimo", "PVP 1", "PVP 2", "PVP 3", "PVP 4",
                        "PVP 5", "PVP 6", "PVP 7", "PVP 8", "PVP 9", "Ultimo Precio Compra", "Riesgo", "Precio Hora",
                        "Horas", "Precio", "Importe", "Entrega", "Personas"}))
            return Celda::Suma;
        if (n == QLatin1String("Codigo Postal") || n == QLatin1String("Codigo Postal Banco"))
            return Celda::CodigoPostal;
        if (n == QLatin1String("Hora"))
            return Celda::Hora;
        if (n == QLatin1String("Moneda"))
            return Celda::Moneda;
        if (d.asociados && AsociadoDe(n, d.tabla))
            return (d.modelo == 8501 && n == QLatin1String("Cliente")) ||
                           (d.modelo == 8601 && n == QLatin1String("Proveedor"))
                       ? Celda::AsociadoConNif
                       : Celda::Asociado;
        return Celda::Valor;
    }

    // The text and figure of a table field's cell.
    std::pair<QString, ValorCelda> celdaCampo(Celda clase, const QString& n, const QVariant& v) const
    {
        switch (clase) {
        case Celda::Suma: {
            // The figure is rounded to the main currency's decimals before it is shown or summed,
            // so the sum adds rounded amounts. A null shows an empty text but still counts as 0.
            const double importe = v.isNull() ? 0.0 : Redondear(v.toDouble(), decimales());
            return {v.isNull() ? QString() : textoImporte(importe), ValorCelda::Numero(importe)};
        }
        case Celda::CodigoPostal: return {FormatearValor(v, 99), ValorCelda::De(v)};
        case Celda::Hora: {
            const QDateTime h = v.toDateTime();
            // The empty figure after the text marks the cell as text, which reads as 0 wherever a
            // number is asked of it. The currency and the looked-up names do the same.
            return {v.isNull() || !h.isValid() ? QString() : h.time().toString(QStringLiteral("HH:mm:ss")), {}};
        }
        // Just the value 1 means pesetas; a null converts to 0 and so shows as euros.
        case Celda::Moneda: return {v.toInt() == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"), {}};
        case Celda::Asociado:
        case Celda::AsociadoConNif: {
            // Not null here: claseCelda gives these two classes only after AsociadoDe has found an
            // entry for the same field and table.
            const Asociado* a = AsociadoDe(n, d.tabla);
            const QString tabla = QString::fromUtf8(a->tabla);
            const QString mostrado = QString::fromUtf8(a->mostrado);
            // Customer and supplier lists 8501 and 8601 join the name and the tax number in one
            // cell, at the cost of a second look-up for each row.
            const QString t = clase == Celda::AsociadoConNif
                                  ? LeerCampoTabla(tabla, v, mostrado, false, true) + QStringLiteral(".NIF:") +
                                        LeerCampoTabla(tabla, v, QStringLiteral("NIF"), false, false)
                                  : LeerCampoTabla(tabla, v, mostrado, true, true);
            return {t, {}};
        }
        case Celda::Valor: break;
        }
        return {FormatearValor(v), ValorCelda::De(v)};
    }

    // Tells whether a figure lies outside the list's range. Both ends belong to the range: from
    // 100 to 200, the figures 100 and 200 stay and 200.01 goes.
    bool fuera(const ValorCelda& valor) const
    {
        // The type of the lower bound picks the comparison. A figure that is not a day gives a
        // null QDate, which sorts before any valid one and so falls outside; in the numeric branch
        // a text counts as 0.
        if (c.filtroDesde.typeId() == QMetaType::QDate) {
            const QDate f = valor.comoFecha();
            return f < c.filtroDesde.toDate() || f > c.filtroHasta.toDate();
        }
        const double v = valor.comoNumero();
        return c.filtroDesde.toDouble() > v || c.filtroHasta.toDouble() < v;
    }
};

// The cells of a column made lately in this build, by the value they show: a
// day, a customer, a payment method or an amount comes back row after row,
// and its text is made and measured once and then shared. Whole numbers,
// dates and times and amounts are kept, each in the place its value falls on
// (a value there before gives way), so keeping costs no look-up and no
// memory per row.
class TextosRepetidos {
public:
    // The value as a key: a whole number by itself, a date and time by its
    // day and its milliseconds, an amount by its bits, each kind apart;
    // nothing for any other value.
    using Clave = std::pair<int, qint64>;
    static std::optional<Clave> clave(const QVariant& v)
    {
        switch (v.typeId()) {
        case QMetaType::Int: return Clave{QMetaType::Int, *static_cast<const int*>(v.constData())};
        case QMetaType::LongLong: return Clave{QMetaType::LongLong, *static_cast<const qint64*>(v.constData())};
        case QMetaType::QDateTime: {
            // The day and time as held (a wall-clock time is held as UTC).
            const QDateTime& f = *static_cast<const QDateTime*>(v.constData());
            // The key records just whether the time is UTC or local. A time with its own offset or
            // zone could not be told apart by it, so its cell is made anew each time.
            if (!f.isValid() || (f.timeSpec() != Qt::UTC && f.timeSpec() != Qt::LocalTime))
                return std::nullopt;
            // Doubling the type number leaves room for the UTC flag, which gives 32 or 33, clear
            // of the numbers of the other kinds. A day has 86400000 milliseconds, so two different
            // moments cannot share the second number.
            return Clave{QMetaType::QDateTime * 2 + (f.timeSpec() == Qt::UTC ? 1 : 0),
                         f.date().toJulianDay() * 86400000 + f.time().msecsSinceStartOfDay()};
        }
        default: return std::nullopt;
        }
    }
    // Bits are compared, not values: amounts that differ in the last bit, or 0 and -0, get
    // separate cells even if their texts match. That costs one more formatting and does not change
    // what is shown.
    static Clave clave(double importe) { return {QMetaType::Double, std::bit_cast<qint64>(importe)}; }

    // The cell of the value keyed `k` when it was made before, else nothing
    // (the caller makes it and hands it to guardar).
    const std::pair<QString, ValorCelda>* buscar(const Clave& k)
    {
        // The places are created at the first search, so a column that is not searched takes no
        // memory for them. guardar indexes the same vector without checking it, so a buscar must
        // have come before it.
        if (lugares_.empty())
            lugares_.resize(kLugares);
        const Lugar& l = lugares_[lugar(k)];
        // Different values can fall on the same place, so the whole key is compared. The pointer
        // holds until guardar next writes to that place; use it before keeping another cell.
        return l.ocupado && l.clave == k ? &l.celda : nullptr;
    }
    void guardar(const Clave& k, const std::pair<QString, ValorCelda>& celda) { lugares_[lugar(k)] = {true, k, celda}; }

private:
    struct Lugar {
        bool ocupado = false;
        Clave clave;
        std::pair<QString, ValorCelda> celda;
    };
    static constexpr size_t kLugares = 1024;
    static size_t lugar(const Clave& k)
    {
        const quint64 x = quint64(k.second);
        // The shifts bring high bits down into the ten that the remainder keeps. Without them,
        // dates at midnight would all fall on place 0, because 86400000 is 1024 × 84375, and round
        // amounts would collide too, since the low bits of their doubles are zero.
        return size_t(x ^ (x >> 27) ^ (x >> 10) ^ (x >> 45)) % kLugares;
    }
    std::vector<Lugar> lugares_;
};

} // namespace

// Loads the font into the shared label and takes the width of its widest character once; ensanchar
// uses that width to rule out texts without measuring them.
MedidorColumnas::MedidorColumnas(const FuenteListado& fuente) : fuente_(fuente)
{
    EtiquetaMedida& eti = frmAcerca::instancia().eti;
    eti.FontName = fuente_.nombre;
    eti.FontSize = fuente_.tamano;
    eti.FontBold = fuente_.negrita;
    eti.FontUnderline = fuente_.subrayada;
    maximoCaracter_ = eti.AnchoMaximoCaracter();
}

int MedidorColumnas::medir(const QString& texto) const
{
    // The label is shared through frmAcerca's instance, so the font is set again before each
    // measurement instead of relying on what the last user left there.
    EtiquetaMedida& eti = frmAcerca::instancia().eti;
    eti.FontName = fuente_.nombre;
    eti.FontSize = fuente_.tamano;
    eti.FontBold = fuente_.negrita;
    eti.FontUnderline = fuente_.subrayada;
    eti.Caption = texto;
    // The conversion to int cuts the fraction off: a text 2 cm wide gives (2 + 0.5) × 567 =
    // 1417.5, hence 1417 twips.
    return int(float((eti.Width() + 0.5) * kTwipsPorCm));
}

void MedidorColumnas::ensanchar(int& ancho, const QString& texto) const
{
    // A text of the font's own characters is at most that many widest
    // characters wide: when even that fits, it cannot widen the column.
    bool propios = true;
    // A character from 0x100 up may be drawn from another font and be wider than the widest one
    // known here, so one such character is enough to force a real measurement.
    for (const QChar ch : texto)
        propios = propios && ch.unicode() < 0x100;
    // With a widest character of 0.2 cm, ten characters need at most (2 + 0.5) × 567 = 1417.5
    // twips, so a column already 1500 wide is left alone and the label is not touched.
    if (propios && (double(texto.size()) * maximoCaracter_ + 0.5) * kTwipsPorCm <= ancho)
        return;
    ancho = std::max(ancho, medir(texto));
}

void listado_en_pantalla(dao::Database& bd, const DefinicionListado& d, const ConsultaListado& c,
                         const AjustesImportes& aj, const MedidorColumnas& medidor, ResultadoListado& r,
                         const AvanceListado& avance)
{
    // Clears what an earlier build left, so that after an error r holds just the part built by
    // this call.
    r = ResultadoListado{};
    Construccion k{bd, d, c, aj, medidor, r};
    // Covers all the fields the query reads, which can be more than the F listed ones; a field
    // without a definition stays text.
    std::vector<int> tipos(size_t(c.campos.size()), dao::dbText);
    for (qsizetype i = 0; i < c.campos.size(); ++i)
        if (const CampoListado* campo = d.campoDefinicion(c.campos[i]))
            tipos[size_t(i)] = campo->tipo;
    k.crearColumnas(tipos);
    const int n = int(c.campos.size());
    const int F = c.camposListados;
    const int D = int(c.totales.size());
    // Looked up among all the fields read, so the risk rule can use the limit even when it is not
    // a listed column.
    const int indiceRiesgo = int(c.campos.indexOf(QStringLiteral("Riesgo")));
    std::vector<Construccion::Celda> celdas;
    for (int col = 0; col < F; ++col)
        celdas.push_back(k.claseCelda(c.campos[col]));
    // The record's key (its first field) never comes back: its texts are not kept.
    std::vector<TextosRepetidos> repetidas(size_t(std::max(F, 0)) + c.totales.size());
    // -1 when there is no definition or the key is not read; then no column is left out of the
    // keeping.
    const int columnaClave =
        d.camposDefinicion.empty() ? -1 : int(c.campos.indexOf(d.camposDefinicion.front().nombre));
    QStringList tiposCalculados;
    for (const QString& nombre : c.calculados)
        tiposCalculados << d.tipo_campo_calculado(nombre);

    // One record: its fields' values and its document's totals.
    std::vector<double> sumasFila(r.columnas.size(), 0.0);
    const qsizetype columnas = qsizetype(r.columnas.size());
    r.filas = CeldasListado(int(columnas));
    // Makes one row from the n values at v, whose first is the record's key, and the D amounts at
    // importes. Cells go straight into r.filas, while the sums wait in sumasFila until the row is
    // known to stay.
    const auto anadirFila = [&](const QVariant* v, const double* importes) {
        std::fill(sumasFila.begin(), sumasFila.end(), 0.0);
        const auto poner = [&](int col, QString texto, ValorCelda valor, double suma) {
            // The width has to be taken before the next line moves the text away.
            medidor.ensanchar(r.columnas[size_t(col)].ancho, texto);
            r.filas.anadir(std::move(texto), std::move(valor));
            if (r.columnas[size_t(col)].suma)
                sumasFila[size_t(col)] = suma;
        };
        // A cell made before in this column: its text has widened the column already.
        const auto ponerHecha = [&](int col, const std::pair<QString, ValorCelda>& hecha, double suma) {
            r.filas.anadir(hecha.first, hecha.second);
            if (r.columnas[size_t(col)].suma)
                sumasFila[size_t(col)] = suma;
        };
        for (int col = 0; col < F; ++col) {
            // Only plain values are shared here. Amounts, times, currencies and looked-up names
            // are made for each row, and so is the record's key.
            const std::optional<TextosRepetidos::Clave> clave =
                celdas[size_t(col)] == Construccion::Celda::Valor && col != columnaClave
                    ? TextosRepetidos::clave(v[col])
                    : std::nullopt;
            if (clave) {
                TextosRepetidos& repetidos = repetidas[size_t(col)];
                if (const auto* hecha = repetidos.buscar(*clave)) {
                    ponerHecha(col, *hecha, hecha->second.comoNumero());
                    continue;
                }
                auto celda = k.celdaCampo(Construccion::Celda::Valor, c.campos[col], v[col]);
                // Kept before it is shown: poner receives the text by move, so the other order
                // would store an emptied cell.
                repetidos.guardar(*clave, celda);
                poner(col, std::move(celda.first), celda.second, celda.second.comoNumero());
                continue;
            }
            auto [texto, valor] = k.celdaCampo(celdas[size_t(col)], c.campos[col], v[col]);
            poner(col, std::move(texto), valor, valor.comoNumero());
        }
        bool fuera = false;
        for (int t = 0; t < D && !fuera; ++t) {
            const double importe = importes[t];
            // The range is tested before the amount gets a text or a place in the row, so an
            // excluded row stops one cell short.
            fuera = c.totales[t] == c.filtro && k.fuera(ValorCelda::Numero(importe));
            if (fuera)
                break;
            TextosRepetidos& repetidos = repetidas[size_t(F + t)];
            const TextosRepetidos::Clave clave = TextosRepetidos::clave(importe);
            if (const auto* hecha = repetidos.buscar(clave)) {
                ponerHecha(F + t, *hecha, importe);
                continue;
            }
            const std::pair<QString, ValorCelda> celda{k.textoImporte(importe), ValorCelda::Numero(importe)};
            repetidos.guardar(clave, celda);
            poner(F + t, celda.first, celda.second, importe);
        }
        // Once the row is out, the remaining calculated fields are skipped, which spares a routine
        // call for each of them.
        for (qsizetype j = 0; j < c.calculados.size() && !fuera; ++j) {
            const QString& nombre = c.calculados[j];
            const QString& tipo = tiposCalculados[j];
            const QString dato = CalcularCampoCalculado(bd, aj, d.tabla, v[0], nombre);
            QString texto = dato;
            ValorCelda valor;
            if (tipo == QLatin1String("importe")) {
                const double importe = ConvertirTextoADouble(dato);
                valor = ValorCelda::Numero(importe);
                texto = k.textoImporte(importe);
                // Rankings of invoice totals show a fixed width: -1234.5 becomes "000001234.50",
                // then the program's decimal separator replaces the point and the minus goes in
                // front of the zeros. The figure in valor keeps the amount as it was.
                if ((d.modelo == 8902 || d.modelo == 8903) && nombre == QLatin1String("Importe Total Facturas") && !d.dual)
                    texto = QStringLiteral("%1").arg(std::fabs(Redondear(importe, 2)), 12, 'f', 2, QLatin1Char('0'))
                                .replace(QLatin1Char('.'), AjustesFormato().separadorDecimal)
                                .prepend(importe < 0 ? QStringLiteral("-") : QString());
            } else if (tipo == QLatin1String("cantidad")) {
                if ((d.modelo == 8901 && nombre == QLatin1String("Stock Vendido")) ||
                    (d.modelo == 8904 && nombre == QLatin1String("Stock Comprado"))) {
                    // Ranked quantities are rounded to whole units and padded to eight digits, so
                    // -37 reads "-00000037". The figure is then read back from this text, so
                    // sorting and sums use the rounded quantity.
                    const double cantidad = Redondear(ConvertirTextoADouble(dato), 0);
                    texto = QStringLiteral("%1").arg(qint64(std::fabs(cantidad)), 8, 10, QLatin1Char('0'))
                                .prepend(cantidad < 0 ? QStringLiteral("-") : QString());
                }
                valor = ValorCelda::Numero(ConvertirTextoADouble(texto));
            } else if (tipo == QLatin1String("fecha")) {
                // A text that cannot be read as a date leaves the figure empty, and a date range
                // on this field then excludes the row.
                const auto f = LeerFechaRegional(dato);
                if (f)
                    valor = ValorCelda::Fecha(f->date());
            }
            if (nombre == c.filtro)
                fuera = k.fuera(valor);
            // Risk lists keep a record only when its balance is above its limit: with a limit of
            // 500, a balance of 500 goes and 500.01 stays. If the query does not read the limit,
            // the rule is not applied.
            if (!fuera && EsListaRiesgo(d.modelo) && nombre == QLatin1String("Saldo Actual") && indiceRiesgo >= 0)
                fuera = valor.comoNumero() <= v[indiceRiesgo].toDouble();
            if (!fuera)
                poner(F + D + int(j), texto, valor, valor.comoNumero());
        }
        if (fuera) {
            // An excluded row lacks at least the cell that excluded it, which is what
            // quitarFilaIncompleta relies on. Its texts have already widened their columns, and
            // that must stand: a kept cell reused later in ponerHecha is not measured again.
            r.filas.quitarFilaIncompleta();
            return;
        }
        for (size_t s = 0; s < sumasFila.size(); ++s)
            r.sumas[s] += sumasFila[s];
    };

    // The totals of a listed document, D amounts.
    const auto importesDe = [&](const TotalesSeleccionado& t, double* importes) {
        for (int i = 0; i < D; ++i) {
            const ImporteMostrado m = TotalNombrado(t.totales, c.totales[i], aj);
            // A total the engine marks as empty is taken as 0, so it is shown, summed and compared
            // as 0.
            importes[i] = m.vacio ? 0.0 : m.valor;
        }
    };
    // The rows' conditions name the columns of the kind's own header.
    const bool cabeceraPropia = d.tabla == CabeceraDocumento(d.tabla2);
    SeleccionDocumentos s;
    // When the list is on another table, the selection carries no conditions, and the search by
    // number further down picks the totals that belong to each record.
    if (cabeceraPropia) {
        s.donde = c.dondeDocumentos;
        s.parametros = c.parametros;
    }
    std::vector<double> importes(size_t(D), 0.0);
    size_t total = 0;
    // Starting at -1 makes the first row report 0. After that the callback runs only when the
    // whole percentage changes: with 400 records, at rows 0, 4, 8 and so on up to 99.
    int porcentaje = -1;
    const auto avanzar = [&](size_t i) {
        const int p = total > 0 ? int(i * 100 / total) : 0;
        if (avance && p != porcentaje)
            avance(porcentaje = p);
    };
    // One walk is enough only when the list is ordered by the header's first field and that field
    // also comes first in the query. In other orders the rows would come out in the walk's order
    // instead of the list's.
    if (D > 0 && cabeceraPropia && !d.camposDefinicion.empty() && d.orden == d.camposDefinicion.front().nombre &&
        c.campos.front() == d.orden) {
        // Listed by number: the documents' walk gives the records too, in the
        // list's order and under its conditions, each row made as its
        // document is totalled.
        bd.PrimeraFila(QStringLiteral("SELECT Count(*) FROM [") + d.tabla + QLatin1Char(']') +
                           (s.donde.isEmpty() ? QString() : QStringLiteral(" AS M WHERE ") + s.donde),
                       s.parametros, [&](const dao::FilaLeida& f) { total = size_t(f.value(0).toLongLong()); });
        r.filas.reservar(total);
        // Asks the walk for the same fields in the same order as the query, so the row maker's
        // positions, the key at 0 and the limit at indiceRiesgo, hold on both paths.
        s.columnas = c.campos;
        size_t i = 0;
        CalcularTotalesDocumentos(bd, d.tabla2, aj, s, [&](const TotalesSeleccionado& t) {
            avanzar(i++);
            importesDe(t, importes.data());
            anadirFila(t.columnas.constData(), importes.data());
        });
        // The count made beforehand served for reserving and for the percentage; the documents
        // actually walked are what is reported.
        total = i;
    } else {
        // The records, n values each, in the query's order; the totals of the
        // listed documents by number in ascending order, in one pass over the
        // same selection.
        std::vector<QVariant> registros;
        bd.CadaFila(c.sql, c.parametros, [&](const dao::FilaLeida& f) {
            // The values are copied into one flat list, n to a record, because the rows are made
            // after the reading has ended.
            for (int j = 0; j < n; ++j)
                registros.push_back(f.value(j));
        });
        total = n > 0 ? registros.size() / size_t(n) : 0;
        std::vector<qint32> numeros;
        std::vector<double> todos;
        if (D > 0 && total > 0)
            CalcularTotalesDocumentos(bd, d.tabla2, aj, s, [&](const TotalesSeleccionado& t) {
                numeros.push_back(t.numero);
                importesDe(t, importes.data());
                todos.insert(todos.end(), importes.begin(), importes.end());
            });
        r.filas.reservar(total);
        // Shown for a record whose number has no totals: D zeros, so the row maker always has
        // amounts to read.
        const std::vector<double> sinTotales(size_t(D), 0.0);
        for (size_t i = 0; i < total; ++i) {
            avanzar(i);
            const QVariant* v = registros.data() + i * size_t(n);
            const double* deEste = sinTotales.data();
            if (D > 0) {
                const qint32 numero = v[0].typeId() == QMetaType::Int ? v[0].toInt() : ClaveNumerica(v[0]);
                const auto it = std::lower_bound(numeros.begin(), numeros.end(), numero);
                if (it != numeros.end() && *it == numero)
                    deEste = todos.data() + size_t(it - numeros.begin()) * size_t(D);
            }
            anadirFila(v, deEste);
        }
    }
    r.registros = long(total);

    // The rankings come out largest first.
    if (r.columnaOrdenada >= 0) {
        const int col = r.columnaOrdenada;
        std::vector<size_t> orden(r.filas.filas());
        std::iota(orden.begin(), orden.end(), size_t(0));
        // The figures are compared, not the padded texts, and the stable sort leaves records with
        // equal figures in the query's order.
        std::stable_sort(orden.begin(), orden.end(), [&r, col](size_t a, size_t b) {
            return r.filas.figura(a, col).comoNumero() > r.filas.figura(b, col).comoNumero();
        });
        r.filas.reordenar(orden);
    }

    r.cuenta = d.etiquetaRegistros.trimmed() + QLatin1Char(' ') + FormatearValor(qint64(r.registros));
    r.conSumas = d.sumas;
    if (d.sumas) {
        // Both strips get one text per column, empty where there is no sum, so that they line up
        // with the list.
        r.separador = QStringList(qsizetype(r.columnas.size()), QString());
        r.filaSumas = r.separador;
        for (size_t col = 0; col < r.columnas.size(); ++col) {
            ColumnaListado& columna = r.columnas[col];
            if (!columna.suma)
                continue;
            const bool cantidad = d.tipo_campo_calculado(columna.titulo) == QLatin1String("cantidad");
            // Two currencies in one cell need the longer rule; a quantity has no currency and
            // keeps the short one even then.
            const QString guiones(d.dual && !cantidad ? 30 : 15, QLatin1Char('-'));
            medidor.ensanchar(columna.ancho, guiones);
            r.separador[qsizetype(col)] = guiones;
            r.filaSumas[qsizetype(col)] =
                cantidad ? FormatearImporte(r.sumas[col], aj.NumDecimalesCantidades) : k.textoImporte(r.sumas[col]);
        }
    }
    r.terminado = true;
}

QStringList CeldasListado::textosFila(size_t fila) const
{
    QStringList t;
    for (int c = 0; c < columnas_; ++c)
        t << texto(fila, c);
    return t;
}

void CeldasListado::reservar(size_t filas)
{
    textos_.reserve(filas * size_t(columnas_));
    valores_.reserve(filas * size_t(columnas_));
}

// Texts and figures must stay equally long, since both are found by row × columns + column.
// Nothing here marks the end of a row: a row is complete when its last column has been added.
void CeldasListado::anadir(QString texto, ValorCelda valor)
{
    textos_.push_back(std::move(texto));
    valores_.push_back(valor);
}

QVariant CeldasListado::valor(size_t fila, int columna) const
{
    const ValorCelda& v = figura(fila, columna);
    switch (v.clase) {
    case ValorCelda::Clase::Numero: return v.numero;
    case ValorCelda::Clase::Fecha: return v.comoFecha();
    case ValorCelda::Clase::Texto: break;
    }
    const QString& t = texto(fila, columna);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Picks the figure from the type the value holds. Booleans, texts and nulls without a type end as
// text, which counts as 0 in a numeric comparison.
ValorCelda ValorCelda::De(const QVariant& v)
{
    switch (v.typeId()) {
    // Whole numbers and figures, most of what a record holds, taken as they are held.
    case QMetaType::Int: return Numero(*static_cast<const int*>(v.constData()));
    case QMetaType::Double: return Numero(*static_cast<const double*>(v.constData()));
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
        return Numero(v.toDouble());
    case QMetaType::QDate: return v.toDate().isValid() ? Fecha(v.toDate()) : ValorCelda();
    case QMetaType::QDateTime: {
        const QDateTime momento = v.toDateTime();
        // Keeps just the day, so two times on the same day give the same figure.
        return momento.isValid() ? Fecha(momento.date()) : ValorCelda();
    }
    default: return {};
    }
}

void CeldasListado::quitarFilaIncompleta()
{
    // filas() counts whole rows by integer division, so cutting to it drops the loose cells: with
    // 5 columns and 13 cells, 2 rows are whole and 10 cells remain. After a complete row it
    // removes nothing.
    const size_t enteras = filas() * size_t(columnas_);
    textos_.resize(enteras);
    valores_.resize(enteras);
}

void CeldasListado::reordenar(const std::vector<size_t>& orden)
{
    std::vector<QString> textos;
    std::vector<ValorCelda> valores;
    textos.reserve(textos_.size());
    valores.reserve(valores_.size());
    for (size_t f : orden)
        for (int c = 0; c < columnas_; ++c) {
            // The text is moved out of the old row, so each row number may appear just once in
            // orden; a repeated one would find its texts gone, and a row left out is lost. With
            // orden {2, 0, 1}, the old row 2 comes first.
            textos.push_back(std::move(textos_[f * size_t(columnas_) + size_t(c)]));
            valores.push_back(valores_[f * size_t(columnas_) + size_t(c)]);
        }
    textos_ = std::move(textos);
    valores_ = std::move(valores);
}

} // namespace brv
