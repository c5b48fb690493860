/*
 * Keeps the article list in memory as typed rows and serves it to a Qt table view. A full load
 * replaces all rows, while actualizarFila and quitarFila mend a single row after a save or delete;
 * both kinds of reading share one SELECT and one row converter, so they fill the fields alike.
 * Sorting reorders the stored rows themselves, so a row number is good only until the next sort,
 * load or removal. Each change of rows is wrapped in the model signals a view needs to follow it.
 */
#include "masters/ListaArticulos.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "masters/modArticulos.h"

#include <QCollator>

#include <algorithm>

namespace brv {

namespace {

struct ColumnaListaArticulos {
    const char* titulo;
    // A twip is 1/1440 inch, so 1200 twips are 80 pixels at 96 dots per inch.
    int anchoTwips;
    bool derecha;
};

// Indexed directly by column number, so the entries must stay in the order of the enum Columna.
constexpr ColumnaListaArticulos kColumnasListaArticulos[] = {
    {"Referencia", 1550, false}, {"Descripcion", 3150, false},      {"Familia", 2200, false},
    {"Stock", 1200, true},       {"Ultimo Pr. Compra", 1400, true}, {"Precio 1 con IVA", 1500, true},
};

} // namespace

namespace {

// The left joins keep articles whose family or tax type has no row; inner joins would drop them
// from the list. filaListaDe reads the fields by position, 0 to 7, so a field added in the middle
// shifts its reads. The text ends without WHERE or ORDER BY because the callers append their own.
const QString kSelectListaArticulos = QStringLiteral(
    "SELECT A.[Referencia], A.[Descripcion], A.[Familia], F.[Nombre], A.[Stock], "
    "A.[Ultimo Precio Compra], A.[PVP 1], T.[IVA] FROM [Articulos] AS A "
    "LEFT JOIN [Familias] AS F ON F.[Codigo]=A.[Familia] "
    "LEFT JOIN [Tipos de Impuestos] AS T ON T.[Codigo]=A.[Tipo Impuesto]");

// The row the scan stands on.
FilaListaArticulo filaListaDe(const dao::Recordset& rs)
{
    FilaListaArticulo f;
    f.referencia = rs.value(0).toString();
    f.descripcion = rs.value(1).toString();
    f.familia = rs.value(2).toInt();
    const QVariant nombre = rs.value(3);
    // The join gives a Null name when the family code has no row, and texto then shows the
    // not-found mark.
    f.familiaExiste = !nombre.isNull();
    f.nombreFamilia = nombre.toString();
    f.stock = rs.value(4).toDouble();
    f.ultimoPrecio = rs.value(5).toDouble();
    // A Null converts to 0, so an article without a tax type row is priced at rate 0.
    f.pvp1ConIva = PrecioConIva(rs.value(6).toDouble(), rs.value(7).toDouble());
    return f;
}

} // namespace

// Descriptions may repeat; the reference as second key gives such articles a fixed order.
QString ConsultaListaArticulos(bool porDescripcion)
{
    return kSelectListaArticulos + QStringLiteral(" ORDER BY ")
        + (porDescripcion ? QStringLiteral("A.[Descripcion], A.[Referencia]") : QStringLiteral("A.[Referencia]"));
}

ModeloListaArticulos::ModeloListaArticulos(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloListaArticulos::CargarListaArticulos(dao::Database& bd, bool porDescripcion)
{
    cargada_ = true;
    std::vector<FilaListaArticulo> filas;
    // One allocation for the whole list: a count is cheaper than growing 50,000 rows.
    {
        // The count only sizes the reservation; if the scan returns more rows, the vector simply
        // grows.
        dao::Recordset cuenta = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Articulos]"), dao::dbOpenForwardOnly);
        if (!cuenta.Eof())
            filas.reserve(std::size_t(cuenta.value(0).toLongLong()));
        cuenta.Close();
    }
    dao::Recordset rs = bd.OpenRecordset(ConsultaListaArticulos(porDescripcion), dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        filas.push_back(filaListaDe(rs));
    rs.Close();
    // The rows were collected in a local vector first, so a database error during the scan leaves
    // the old rows in place and never leaves the model halfway through a reset.
    beginResetModel();
    filas_ = std::move(filas);
    columnaOrden_ = Referencia;
    orden_ = Qt::AscendingOrder;
    endResetModel();
}

// Reads the article again and takes one of three ways: gone from the table, its row is removed;
// already listed, it is replaced where it stands; otherwise it is appended. The list is not sorted
// again, so a changed row may be out of order until the next sort.
void ModeloListaArticulos::actualizarFila(dao::Database& bd, const QString& referencia)
{
    dao::Recordset rs = bd.OpenRecordset(kSelectListaArticulos + QStringLiteral(" WHERE A.[Referencia]=?"), {referencia});
    if (rs.Eof()) {
        quitarFila(referencia);
        return;
    }
    FilaListaArticulo f = filaListaDe(rs);
    const int i = filaDeReferencia(referencia);
    if (i >= 0) {
        filas_[std::size_t(i)] = std::move(f);
        emit dataChanged(index(i, 0), index(i, NumColumnas - 1));
        return;
    }
    // The new row's index is the size before the insertion: with 3 rows it is announced as row 3.
    const int n = int(filas_.size());
    beginInsertRows(QModelIndex(), n, n);
    filas_.push_back(std::move(f));
    endInsertRows();
}

void ModeloListaArticulos::quitarFila(const QString& referencia)
{
    const int i = filaDeReferencia(referencia);
    if (i < 0)
        return;
    beginRemoveRows(QModelIndex(), i, i);
    filas_.erase(filas_.begin() + i);
    endRemoveRows();
}

int ModeloListaArticulos::filaDeReferencia(const QString& referencia) const
{
    // The rows may be sorted by any column, so a linear search is needed; a binary one would
    // require reference order.
    for (std::size_t i = 0; i < filas_.size(); ++i)
        if (filas_[i].referencia.compare(referencia, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The row must exist, as it is not checked here; an unknown column gives an empty text. A family
// 12 named Bebidas shows as "12 - Bebidas".
QString ModeloListaArticulos::texto(int fila, int columna) const
{
    const FilaListaArticulo& f = filas_[std::size_t(fila)];
    switch (columna) {
    case Referencia: return f.referencia;
    case Descripcion: return f.descripcion;
    case Familia:
        return QString::number(f.familia) + QStringLiteral(" - ")
            + (f.familiaExiste ? f.nombreFamilia : QStringLiteral(" ¡¡ NO EXISTE !! "));
    case Stock: return FormatearValor(f.stock, 3);
    case UltimoPrecio: return FormatearValor(f.ultimoPrecio, MonedaPrincipal);
    case PVP1ConIva: return FormatearValor(f.pvp1ConIva, MonedaPrincipal);
    default: return {};
    }
}

// The column must be between 0 and NumColumnas - 1, since the table is read without a check.
int ModeloListaArticulos::anchoTwips(int columna)
{
    return kColumnasListaArticulos[columna].anchoTwips;
}

int ModeloListaArticulos::rowCount(const QModelIndex& padre) const
{
    // Cells have no children in a flat table, so a valid parent has to answer 0 rows.
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloListaArticulos::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : NumColumnas;
}

QVariant ModeloListaArticulos::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return {};
    if (rol == Qt::DisplayRole)
        return texto(indice.row(), indice.column());
    if (rol == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (kColumnasListaArticulos[indice.column()].derecha ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

QVariant ModeloListaArticulos::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    // Row headers and sections out of range go to the base class, which also keeps the table from
    // being read past its end.
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= NumColumnas)
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    if (rol == Qt::DisplayRole)
        return QString::fromUtf8(kColumnasListaArticulos[seccion].titulo);
    if (rol == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (kColumnasListaArticulos[seccion].derecha ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

void ModeloListaArticulos::ordenarPorColumna(int columna)
{
    sort(columna, columna == columnaOrden_ && orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ModeloListaArticulos::sort(int columna, Qt::SortOrder orden)
{
    // Qt uses column -1 to mean no sorting; such a request leaves rows and order mark as they are.
    if (columna < 0 || columna >= NumColumnas)
        return;
    // Texts compare by the locale's rules without case. With numeric mode off, digits compare one
    // by one, so "A10" comes before "A9".
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    auto menor = [&](const FilaListaArticulo& a, const FilaListaArticulo& b) {
        switch (columna) {
        case Referencia: return collator.compare(a.referencia, b.referencia) < 0;
        case Descripcion: return collator.compare(a.descripcion, b.descripcion) < 0;
        // Sorts by the code and not by the text shown, so family 9 comes before 10.
        case Familia: return a.familia < b.familia;
        case Stock: return a.stock < b.stock;
        case UltimoPrecio: return a.ultimoPrecio < b.ultimoPrecio;
        default: return a.pvp1ConIva < b.pvp1ConIva;
        }
    };
    emit layoutAboutToBeChanged();
    // Descending order swaps the arguments instead of reversing the result, so rows with equal
    // values keep their previous relative order in both directions.
    if (orden == Qt::AscendingOrder)
        std::stable_sort(filas_.begin(), filas_.end(), menor);
    else
        std::stable_sort(filas_.begin(), filas_.end(), [&](const auto& a, const auto& b) { return menor(b, a); });
    columnaOrden_ = columna;
    orden_ = orden;
    emit layoutChanged();
}

} // namespace brv
