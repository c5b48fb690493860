/*
 * Holds a document's header row as named values and its lines as a Qt table model, and hands both
 * to the totals code as plain figures. Cells, roles and row kinds live in parallel containers, so
 * every change to the rows has to touch the cells and the row information together. Columns are
 * set first, since that step fixes the cell count of each row and discards the rows held; loading
 * or editing comes after. Amounts are never stored: painting a row gathers its figures by column
 * role and computes the net again with the decimals of that row's currency.
 */
#include "ui/ModeloDocumento.h"

#include "core/modFormatos.h"
#include "printing/ImportesLinea.h"

#include <QFont>

namespace brv {

// ------------------------------------------------------------------ header

void ModeloCabeceraDocumento::cargar(const dao::Recordset& rs)
{
    // Cleared first so that a column absent from the new recordset does not keep the value of the
    // document shown before.
    valores_.clear();
    for (int i = 0; i < rs.FieldCount(); ++i)
        valores_.insert(rs.FieldName(i), rs.value(i));
}

void ModeloCabeceraDocumento::vaciar() { valores_.clear(); }

// A column the header lacks reads as an invalid value, so after vaciar() the figures come out as 0
// and the text as empty.
CabeceraTotales ModeloCabeceraDocumento::cabeceraTotales() const
{
    CabeceraTotales c;
    c.Moneda = moneda();
    c.DescuentoPP = valor(QStringLiteral("Descuento PP")).toDouble();
    c.Gastos = valor(QStringLiteral("Gastos")).toDouble();
    c.Portes = valor(QStringLiteral("Portes")).toDouble();
    c.Comision = valor(QStringLiteral("Comision")).toDouble();
    c.AplicarComision = valor(QStringLiteral("Aplicar Comision")).toString();
    return c;
}

// ------------------------------------------------------------------ lines

ModeloLineasDocumento::ModeloLineasDocumento(QObject* padre) : QAbstractTableModel(padre)
{
    // The array starts zeroed, and 0 is a valid column; -1 makes every role read as absent until
    // columns are set.
    papeles_.fill(-1);
}

void ModeloLineasDocumento::fijarColumnas(std::vector<ColumnaLinea> columnas)
{
    beginResetModel();
    columnas_ = std::move(columnas);
    // The lookup by role is rebuilt from nothing. When two columns share a role the first one
    // wins, and Otro is not registered, so asking for it gives -1.
    papeles_.fill(-1);
    for (size_t i = 0; i < columnas_.size(); ++i)
        if (columnas_[i].papel != PapelColumna::Otro && papeles_[size_t(columnas_[i].papel)] < 0)
            papeles_[size_t(columnas_[i].papel)] = int(i);
    // Old rows have the old number of cells, so they are dropped for a single blank row of the new
    // width.
    filas_.assign(1, filaVaciaNueva());
    info_.assign(1, InfoFila{});
    endResetModel();
}

void ModeloLineasDocumento::fijarMoneda(int moneda, const AjustesImportes& ajustes)
{
    // Compared before the members are overwritten, as afterwards there would be no difference to
    // find. The new settings are stored either way; this only decides whether the views repaint.
    const bool cambia = moneda != moneda_ || ajustes.decimalesMoneda(moneda) != ajustes_.decimalesMoneda(moneda)
                        || ajustes.NumDecimalesCantidades != ajustes_.NumDecimalesCantidades
                        || ajustes.NumDecimalesDescuento != ajustes_.NumDecimalesDescuento;
    moneda_ = moneda;
    ajustes_ = ajustes;
    if (cambia && !filas_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

std::vector<QVariant> ModeloLineasDocumento::filaVaciaNueva() const
{
    return std::vector<QVariant>(columnas_.size());
}

void ModeloLineasDocumento::vaciar()
{
    beginResetModel();
    filas_.assign(1, filaVaciaNueva());
    info_.assign(1, InfoFila{});
    endResetModel();
}

// Reads from the recordset's current position to its end, without rewinding it. Rows are built in
// local lists and swapped in at the end, so views never see a half-loaded grid.
void ModeloLineasDocumento::cargar(dao::Recordset& rs, const ExpansionAlbaranes& expandir)
{
    // Where each column of the grid is in the recordset (and in a note's
    // lines), found once.
    std::vector<int> posicion(columnas_.size(), -1);
    const QStringList nombres = rs.FieldNames();
    for (size_t c = 0; c < columnas_.size(); ++c)
        if (!columnas_[c].columna.isEmpty())
            for (int i = 0; i < nombres.size(); ++i)
                if (nombres.at(i).compare(columnas_[c].columna, Qt::CaseInsensitive) == 0) {
                    // The first field whose name matches, ignoring case, is taken. A grid column
                    // with no match keeps -1 and its cells stay blank.
                    posicion[c] = i;
                    break;
                }
    const int posLinea = int(nombres.indexOf(QStringLiteral("Linea")));
    const int cArticulo = columnaDe(PapelColumna::Articulo);

    std::vector<std::vector<QVariant>> filas;
    std::vector<InfoFila> info;
    // Counted apart from the grid rows, because a note's lines shift later rows down without using
    // up line numbers.
    qint64 lineas = 0; // rows that are lines of the document (a note's lines are not)
    const auto anadir = [&](std::vector<QVariant> fila, InfoFila i) {
        if (i.clase != ClaseFilaLinea::Detalle)
            ++lineas;
        filas.push_back(std::move(fila));
        info.push_back(std::move(i));
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 linea = posLinea >= 0 ? rs.value(posLinea).toLongLong() : 0;
        if (linea >= 1 && linea <= kFilasMaximas)
            while (lineas < linea - 1)
                anadir(filaVaciaNueva(), {});
        std::vector<QVariant> fila = filaVaciaNueva();
        for (size_t c = 0; c < columnas_.size(); ++c)
            if (posicion[c] >= 0)
                fila[c] = rs.value(posicion[c]);
        const QVariant articulo = cArticulo >= 0 ? fila[size_t(cArticulo)] : QVariant();
        if (!expandir || !EsLineaAlbaran(articulo)) {
            anadir(std::move(fila), {});
            continue;
        }
        // A reference line keeps only what it stores; the note is shown under it.
        std::vector<QVariant> referencia = filaVaciaNueva();
        referencia[size_t(cArticulo)] = articulo;
        const std::optional<AlbaranReferenciado> albaran = expandir(articulo);
        const bool conLineas = albaran && !albaran->lineas.empty();
        anadir(std::move(referencia),
               {ClaseFilaLinea::Referencia, 0, conLineas ? EncabezadoAlbaran(*albaran) : QString()});
        if (!conLineas)
            continue;
        for (const QVariantMap& l : albaran->lineas) {
            std::vector<QVariant> detalle = filaVaciaNueva();
            for (size_t c = 0; c < columnas_.size(); ++c)
                if (!columnas_[c].columna.isEmpty())
                    detalle[c] = l.value(columnas_[c].columna);
            // Currency 1 is kept and anything else becomes 2, so a note's line never carries 0,
            // which would mean the document's own currency.
            anadir(std::move(detalle), {ClaseFilaLinea::Detalle, albaran->moneda == 1 ? 1 : 2, QString()});
        }
    }
    // An empty recordset still gives one blank row, since the grid is never left without rows.
    if (filas.empty())
        anadir(filaVaciaNueva(), {});
    beginResetModel();
    filas_ = std::move(filas);
    info_ = std::move(info);
    endResetModel();
}

int ModeloLineasDocumento::columnaDe(PapelColumna papel) const { return papeles_[size_t(papel)]; }

QVariant ModeloLineasDocumento::valor(int fila, int columna) const
{
    if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= columnCount())
        return QVariant();
    return filas_[size_t(fila)][size_t(columna)];
}

// Does nothing for a reference row or a note's line, so these stay read-only even for callers that
// bypass setData().
void ModeloLineasDocumento::fijarValor(int fila, int columna, const QVariant& valor)
{
    if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= columnCount() || !filaEditable(fila))
        return;
    filas_[size_t(fila)][size_t(columna)] = valor;
    // The amount follows every figure of its row.
    emit dataChanged(index(fila, 0), index(fila, columnCount() - 1), {Qt::DisplayRole});
}

ClaseFilaLinea ModeloLineasDocumento::claseFila(int fila) const
{
    return fila >= 0 && fila < rowCount() ? info_[size_t(fila)].clase : ClaseFilaLinea::Linea;
}

bool ModeloLineasDocumento::filaGuardada(int fila) const
{
    return claseFila(fila) != ClaseFilaLinea::Detalle && !filaVacia(fila);
}

// From any row of a note, walks up to its heading and then down past its last line. With a plain
// line in row 0, a heading in row 1 and its lines in rows 2 and 3, row 3 gives {1, 4} and row 0
// gives {0, 1}. A row out of range gives an empty span, which quitarGrupo() takes as nothing to
// remove.
std::pair<int, int> ModeloLineasDocumento::grupoDeFila(int fila) const
{
    if (fila < 0 || fila >= rowCount())
        return {fila, fila};
    int inicio = fila;
    while (inicio > 0 && info_[size_t(inicio)].clase == ClaseFilaLinea::Detalle)
        --inicio;
    if (info_[size_t(inicio)].clase != ClaseFilaLinea::Referencia)
        return {fila, fila + 1};
    int fin = inicio + 1;
    while (fin < rowCount() && info_[size_t(fin)].clase == ClaseFilaLinea::Detalle)
        ++fin;
    return {inicio, fin};
}

int ModeloLineasDocumento::monedaFila(int fila) const
{
    const int m = fila >= 0 && fila < rowCount() ? info_[size_t(fila)].moneda : 0;
    return m != 0 ? m : moneda_;
}

bool ModeloLineasDocumento::filaVacia(int fila) const
{
    if (fila < 0 || fila >= rowCount())
        return true;
    // Null, invalid and empty text count as blank, but a numeric 0 does not: a row holding just a
    // zero is still a line to store.
    for (const QVariant& v : filas_[size_t(fila)])
        if (!v.isNull() && v.isValid() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            return false;
    return true;
}

void ModeloLineasDocumento::insertarFila(int fila)
{
    // Clamped, so a negative position inserts at the top and one past the end appends.
    fila = std::clamp(fila, 0, rowCount());
    beginInsertRows(QModelIndex(), fila, fila);
    filas_.insert(filas_.begin() + fila, filaVaciaNueva());
    info_.insert(info_.begin() + fila, InfoFila{});
    endInsertRows();
}

void ModeloLineasDocumento::quitarFila(int fila)
{
    if (fila < 0 || fila >= rowCount())
        return;
    // The only row is blanked in place instead of removed, and its kind returns to an ordinary
    // line so it can be typed in.
    if (rowCount() == 1) {
        filas_[0] = filaVaciaNueva();
        info_[0] = InfoFila{};
        emit dataChanged(index(0, 0), index(0, columnCount() - 1));
        return;
    }
    beginRemoveRows(QModelIndex(), fila, fila);
    filas_.erase(filas_.begin() + fila);
    info_.erase(info_.begin() + fila);
    endRemoveRows();
}

void ModeloLineasDocumento::quitarGrupo(int fila)
{
    const auto [inicio, fin] = grupoDeFila(fila);
    if (inicio < 0 || fin <= inicio)
        return;
    // The group is the whole grid, so removing it would leave no rows; vaciar() leaves one blank
    // row in its place.
    if (fin - inicio >= rowCount()) {
        vaciar();
        return;
    }
    // Qt takes the last row inclusively while the group's end is exclusive, hence the minus one.
    beginRemoveRows(QModelIndex(), inicio, fin - 1);
    filas_.erase(filas_.begin() + inicio, filas_.begin() + fin);
    info_.erase(info_.begin() + inicio, info_.begin() + fin);
    endRemoveRows();
}

// A role the grid has no column for counts as 0. The row is not checked here, so callers must pass
// one that exists.
double ModeloLineasDocumento::numero(int fila, PapelColumna papel) const
{
    const int c = columnaDe(papel);
    return c < 0 ? 0.0 : filas_[size_t(fila)][size_t(c)].toDouble();
}

LineaTotales ModeloLineasDocumento::lineaTotales(int fila) const
{
    LineaTotales l;
    if (const int c = columnaDe(PapelColumna::Articulo); c >= 0)
        l.Articulo = filas_[size_t(fila)][size_t(c)];
    l.Cantidad = numero(fila, PapelColumna::Cantidad);
    l.Precio = numero(fila, PapelColumna::Precio);
    l.Descuento = numero(fila, PapelColumna::Descuento);
    l.IVA = numero(fila, PapelColumna::IVA);
    l.RE = numero(fila, PapelColumna::RE);
    return l;
}

// Positions in the result are not grid rows: with row 1 blank, the second entry is row 2.
std::vector<LineaTotales> ModeloLineasDocumento::lineasTotales() const
{
    // A blank row is no line of the document (it is never stored): it takes
    // no tax slot.
    std::vector<LineaTotales> r;
    r.reserve(filas_.size());
    for (int f = 0; f < rowCount(); ++f)
        if (filaGuardada(f))
            r.push_back(lineaTotales(f));
    return r;
}

double ModeloLineasDocumento::importe(int fila) const
{
    return CalcularImportesLinea(lineaTotales(fila), ajustes_.decimalesMoneda(monedaFila(fila)), ajustes_).neto;
}

int ModeloLineasDocumento::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloLineasDocumento::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(columnas_.size());
}

// The alignment is answered before the row kind is looked at, so heading rows line up like the
// others. Display and edit roles share the same text, so an editor opens on the formatted value.
QVariant ModeloLineasDocumento::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return QVariant();
    const ColumnaLinea& c = columnas_[size_t(indice.column())];
    const InfoFila& info = info_[size_t(indice.row())];
    if (rol == Qt::TextAlignmentRole)
        return QVariant((c.izquierda ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (info.clase == ClaseFilaLinea::Referencia) {
        // The note's heading, in bold, where the description goes; nothing else.
        if (c.papel != PapelColumna::Descripcion)
            return (rol == Qt::DisplayRole || rol == Qt::EditRole) ? QVariant(QString()) : QVariant();
        if (rol == Qt::FontRole) {
            QFont negrita;
            negrita.setBold(true);
            return negrita;
        }
        return (rol == Qt::DisplayRole || rol == Qt::EditRole) ? QVariant(info.encabezado) : QVariant();
    }
    if (rol != Qt::DisplayRole && rol != Qt::EditRole)
        return QVariant();
    const int moneda = monedaFila(indice.row());
    // A blank row shows no amount at all instead of a formatted zero.
    if (c.papel == PapelColumna::Importe)
        return filaVacia(indice.row()) ? QString()
                                       : FormatearDecimales(importe(indice.row()), ajustes_.decimalesMoneda(moneda));
    return TextoValor(filas_[size_t(indice.row())][size_t(indice.column())], c.formato, moneda);
}

bool ModeloLineasDocumento::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    if (!indice.isValid() || rol != Qt::EditRole)
        return false;
    const ColumnaLinea& c = columnas_[size_t(indice.column())];
    if (c.papel == PapelColumna::Importe || !filaEditable(indice.row()))
        return false;
    const QString texto = valor.toString();
    // Cleared text is stored as an invalid value, not as an empty string or a zero, so a row whose
    // cells are all cleared counts as blank again and is not stored.
    fijarValor(indice.row(), indice.column(), texto.isEmpty() ? QVariant() : ValorDeTexto(texto, c.formato));
    return true;
}

QVariant ModeloLineasDocumento::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Horizontal && seccion >= 0 && seccion < columnCount()) {
        if (rol == Qt::DisplayRole)
            return columnas_[size_t(seccion)].titulo;
        if (rol == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignCenter);
    }
    // Row headers and the remaining roles fall to Qt's default, which numbers the sections from 1.
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

Qt::ItemFlags ModeloLineasDocumento::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // Cells are not flagged editable, so Qt's views do not open their own editors; typed text has
    // to reach setData() through the code that owns the grid.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace brv
