/*
 * Holds the rows of a table in memory and serves their texts, sort values and alignment to a view.
 * Columns are set first, since setting them drops the rows; the rows then come in whole and
 * replace the earlier ones. Sorting reorders the stored rows themselves, so a row number means a
 * different row afterwards.
 */
#include "ui/ModeloHistorial.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace brv {

namespace {

// Numbers by value, dates by date, anything else by its text.
bool MenorHistorial(const QVariant& a, const QVariant& b)
{
    const int ta = a.typeId(), tb = b.typeId();
    const bool numA = ta == QMetaType::Double || ta == QMetaType::Int || ta == QMetaType::LongLong;
    const bool numB = tb == QMetaType::Double || tb == QMetaType::Int || tb == QMetaType::LongLong;
    if (numA && numB)
        return a.toDouble() < b.toDouble();
    if (ta == QMetaType::QDate && tb == QMetaType::QDate)
        return a.toDate() < b.toDate();
    // Texts that differ only in case are equal here, so the stable sort leaves such rows in their
    // earlier order.
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
}

} // namespace

void ModeloHistorial::fijarColumnas(const QStringList& titulos, const std::vector<bool>& derecha,
                                    const std::vector<bool>& numericas)
{
    beginResetModel();
    titulos_ = titulos;
    derecha_ = derecha;
    // Padded or cut to one flag per title: sort() checks a column against the titles alone before
    // it indexes these flags.
    derecha_.resize(size_t(titulos.size()), false);
    numericas_ = numericas;
    numericas_.resize(size_t(titulos.size()), false);
    filas_.clear();
    // A sorted column noted earlier is forgotten here, so ordenadaPor() has to come after this
    // call.
    columnaOrden_ = -1;
    endResetModel();
}

void ModeloHistorial::fijarFilas(std::vector<Fila> filas)
{
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

int ModeloHistorial::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloHistorial::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(titulos_.size());
}

QVariant ModeloHistorial::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || size_t(indice.row()) >= filas_.size())
        return {};
    const Fila& f = filas_[size_t(indice.row())];
    const int c = indice.column();
    if (rol == Qt::DisplayRole)
        return c < f.textos.size() ? f.textos[c] : QString();
    // The sort value, or the shown text when the row has none for this column.
    if (rol == Qt::UserRole)
        return c < f.claves.size() && f.claves[c].isValid() ? f.claves[c] : QVariant(c < f.textos.size() ? f.textos[c] : QString());
    if (rol == Qt::TextAlignmentRole && size_t(c) < derecha_.size())
        return QVariant::fromValue(Qt::Alignment((derecha_[size_t(c)] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

QVariant ModeloHistorial::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal || seccion < 0 || seccion >= titulos_.size())
        return {};
    if (rol == Qt::DisplayRole)
        return titulos_[seccion];
    if (rol == Qt::TextAlignmentRole && size_t(seccion) < derecha_.size())
        return QVariant::fromValue(Qt::Alignment((derecha_[size_t(seccion)] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

void ModeloHistorial::sort(int columna, Qt::SortOrder orden)
{
    if (columna < 0 || columna >= titulos_.size())
        return;
    columnaOrden_ = columna;
    orden_ = orden;
    emit layoutAboutToBeChanged();
    const bool numerica = numericas_[size_t(columna)];
    auto clave = [columna, numerica](const Fila& f) {
        if (columna < f.claves.size() && f.claves[columna].isValid())
            return f.claves[columna];
        const QString texto = columna < f.textos.size() ? f.textos[columna] : QString();
        // "120" gives 120 and sorts after 9; an empty text or one that is no whole number gives 0.
        return numerica ? QVariant(texto.toLongLong()) : QVariant(texto);
    };
    std::stable_sort(filas_.begin(), filas_.end(), [&](const Fila& a, const Fila& b) {
        // Descending swaps the two rows instead of negating the result: for keys 5 and 5 a negated
        // test would be true both ways, which std::stable_sort does not allow.
        return orden == Qt::AscendingOrder ? MenorHistorial(clave(a), clave(b)) : MenorHistorial(clave(b), clave(a));
    });
    emit layoutChanged();
}

} // namespace brv
