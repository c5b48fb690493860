#include "ui/ModeloListaFichero.h"

#include "core/modFormatos.h"

#include <QCollator>

#include <algorithm>

namespace brv {

namespace {

bool mismaClave(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

} // namespace

ModeloListaFichero::ModeloListaFichero(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloListaFichero::fijarColumnas(std::vector<ColumnaLista> columnas)
{
    beginResetModel();
    columnas_ = std::move(columnas);
    filas_.clear();
    endResetModel();
}

QStringList ModeloListaFichero::textos(const QVariantList& valores) const
{
    QStringList r;
    r.reserve(int(columnas_.size()));
    for (size_t i = 0; i < columnas_.size(); ++i) {
        const QVariant v = valores.value(int(i));
        const int tipo = columnas_[i].columnaTipo;
        QString t = tipo >= 0 ? FormatearValor(v, valores.value(tipo).toInt()) : FormatearValor(v);
        if (columnas_[i].ceros > 0 && !t.isEmpty())
            t = t.rightJustified(columnas_[i].ceros, QLatin1Char('0'));
        r << t;
    }
    return r;
}

void ModeloListaFichero::cargar(dao::Database& bd, const QString& tabla, const QString& campoClave)
{
    QStringList campos{QLatin1Char('[') + campoClave + QLatin1Char(']')};
    for (const ColumnaLista& c : columnas_)
        campos << QLatin1Char('[') + c.campo + QLatin1Char(']');
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", "))
                                             + QStringLiteral(" FROM [") + tabla + QStringLiteral("] ORDER BY [")
                                             + campoClave + QLatin1Char(']'),
                                         dao::dbOpenSnapshot);
    std::vector<Fila> filas;
    const int n = int(columnas_.size());
    QVariantList valores;
    for (; !rs.Eof(); rs.MoveNext()) {
        valores.clear();
        for (int i = 0; i < n; ++i)
            valores << rs.value(i + 1);
        filas.push_back({rs.value(0), textos(valores)});
    }
    rs.Close();
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

int ModeloListaFichero::filaDeClave(const QVariant& clave) const
{
    for (size_t i = 0; i < filas_.size(); ++i)
        if (mismaClave(filas_[i].clave, clave))
            return int(i);
    return -1;
}

QVariant ModeloListaFichero::clave(int fila) const
{
    return fila >= 0 && fila < int(filas_.size()) ? filas_[size_t(fila)].clave : QVariant();
}

QString ModeloListaFichero::texto(int fila, int columna) const
{
    return fila >= 0 && fila < int(filas_.size()) ? filas_[size_t(fila)].textos.value(columna) : QString();
}

void ModeloListaFichero::anadirFila(const QVariant& clave, const QVariantList& valores)
{
    const int n = int(filas_.size());
    beginInsertRows(QModelIndex(), n, n);
    filas_.push_back({clave, textos(valores)});
    endInsertRows();
}

void ModeloListaFichero::reemplazarFila(int fila, const QVariant& clave, const QVariantList& valores)
{
    if (fila < 0 || fila >= int(filas_.size()))
        return;
    filas_[size_t(fila)] = {clave, textos(valores)};
    emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
}

void ModeloListaFichero::quitarFila(int fila)
{
    if (fila < 0 || fila >= int(filas_.size()))
        return;
    beginRemoveRows(QModelIndex(), fila, fila);
    filas_.erase(filas_.begin() + fila);
    endRemoveRows();
}

int ModeloListaFichero::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloListaFichero::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloListaFichero::data(const QModelIndex& indice, int rol) const
{
    if (indice.isValid() && rol == Qt::TextAlignmentRole && columnas_[size_t(indice.column())].derecha)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (!indice.isValid() || (rol != Qt::DisplayRole && rol != Qt::ToolTipRole))
        return QVariant();
    return filas_[size_t(indice.row())].textos.value(indice.column());
}

QVariant ModeloListaFichero::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < int(columnas_.size()))
        return columnas_[size_t(seccion)].titulo;
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

void ModeloListaFichero::sort(int columna, Qt::SortOrder orden)
{
    if (columna < 0 || columna >= int(columnas_.size()))
        return;
    QCollator cotejo(QLocale(QLocale::Spanish, QLocale::Spain));
    cotejo.setCaseSensitivity(Qt::CaseInsensitive);
    cotejo.setNumericMode(true);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(filas_.begin(), filas_.end(), [&](const Fila& a, const Fila& b) {
        const int c = cotejo.compare(a.textos.value(columna), b.textos.value(columna));
        return orden == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace brv
