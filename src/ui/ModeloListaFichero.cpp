#include "ui/ModeloListaFichero.h"

#include "core/ModClaves.h"
#include "core/modFormatos.h"

#include <QCollator>

#include <algorithm>
#include <charconv>

namespace brv {

namespace {

bool mismaClave(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

// One piece of a joined text: a value's text as FormatearValor gives it
// (with `dobleEntero`, a whole double as plain digits), held without a copy
// for text and without an allocation for whole numbers. The pieces are
// measured first, so a list of tens of thousands of rows makes each joined
// text in one allocation.
class Trozo {
public:
    explicit Trozo(const QVariant& v, bool dobleEntero = false)
    {
        switch (v.typeId()) {
        case QMetaType::QString: vista_ = *static_cast<const QString*>(v.constData()); return;
        case QMetaType::Int: digitos(*static_cast<const int*>(v.constData())); return;
        case QMetaType::LongLong: digitos(*static_cast<const qlonglong*>(v.constData())); return;
        case QMetaType::Double:
            if (const double d = *static_cast<const double*>(v.constData()); dobleEntero && d == double(qint64(d))) {
                digitos(qint64(d));
                return;
            }
            break;
        default: break;
        }
        propio_ = FormatearValor(v);
        vista_ = propio_;
    }
    Trozo(const Trozo&) = delete;
    Trozo& operator=(const Trozo&) = delete;

    qsizetype size() const { return n_ > 0 ? n_ : vista_.size(); }
    bool isEmpty() const { return size() == 0; }
    void anadirA(QString& r) const
    {
        if (n_ > 0)
            r.append(QLatin1StringView(cifras_, n_));
        else
            r.append(vista_);
    }

private:
    void digitos(qint64 v) { n_ = qsizetype(std::to_chars(cifras_, cifras_ + sizeof cifras_, v).ptr - cifras_); }

    char cifras_[24];
    qsizetype n_ = 0;
    QStringView vista_;
    QString propio_;
};

// "first" + separator + "second", in one allocation.
QString Unir(const Trozo& a, QLatin1StringView separador, const Trozo& b)
{
    QString r;
    r.reserve(a.size() + separador.size() + b.size());
    a.anadirA(r);
    r.append(separador);
    b.anadirA(r);
    return r;
}

} // namespace

ModeloListaFichero::ModeloListaFichero(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloListaFichero::fijarColumnas(std::vector<ColumnaFichero> columnas)
{
    beginResetModel();
    columnas_ = std::move(columnas);
    celdas_.clear();
    endResetModel();
}

QString ModeloListaFichero::textoCelda(const QVariant& v, int columna, const QVariant& tipo) const
{
    // Text and whole numbers show as they are; everything else through the
    // formatter, in the kind its row gives when the column takes one.
    QString t;
    switch (v.typeId()) {
    case QMetaType::QString: t = v.toString(); break;
    case QMetaType::Int: t = QString::number(v.toInt()); break;
    case QMetaType::LongLong: t = QString::number(v.toLongLong()); break;
    default: t = tipo.isValid() ? FormatearValor(v, tipo.toInt()) : FormatearValor(v); break;
    }
    const int ceros = columnas_[size_t(columna)].ceros;
    if (ceros > 0 && !t.isEmpty() && t.size() < ceros)
        t = t.rightJustified(ceros, QLatin1Char('0'));
    return t;
}

QStringList ModeloListaFichero::textos(const QVariantList& valores) const
{
    QStringList r;
    r.reserve(columnas());
    for (int i = 0; i < columnas(); ++i) {
        const int tipo = columnas_[size_t(i)].columnaTipo;
        r << textoCelda(valores.value(i), i, tipo >= 0 ? valores.value(tipo) : QVariant());
    }
    return r;
}

QString ModeloListaFichero::TextoCodigoNombre(const QVariant& codigo, const QVariant& nombre, bool existe)
{
    static const QVariant noExiste(kNoExiste);
    return Unir(Trozo(codigo), QLatin1StringView(". "), Trozo(existe ? nombre : noExiste));
}

QString ModeloListaFichero::TextoUnido(const QVariant& primero, const QVariant& segundo)
{
    if (primero.isNull())
        return QString();
    const Trozo a(primero, true);
    return a.isEmpty() ? QString() : Unir(a, QLatin1StringView(" - "), Trozo(segundo, true));
}

void ModeloListaFichero::cargar(dao::Database& bd, const QString& tabla, const QString& campoClave)
{
    const auto nombre = [](const QString& n) { return QLatin1Char('[') + n + QLatin1Char(']'); };
    // Columns that show a name beside their code read it through a join of
    // the same scan; a plain list reads its table alone.
    bool conNombres = false;
    for (const ColumnaFichero& c : columnas_)
        conNombres = conNombres || !c.tablaNombre.isEmpty();
    const QString m = conNombres ? QStringLiteral("M.") : QString();
    QStringList campos{m + nombre(campoClave)};
    // A column that shows the key takes the key's value, read once.
    std::vector<size_t> deClave;
    for (size_t i = 0; i < columnas_.size(); ++i) {
        const ColumnaFichero& c = columnas_[i];
        const bool clave = c.campo.compare(campoClave, Qt::CaseInsensitive) == 0;
        if (clave)
            deClave.push_back(i);
        campos << (c.campo.isEmpty() || clave ? QStringLiteral("NULL") : m + nombre(c.campo));
    }
    QString desde = nombre(tabla) + (conNombres ? QStringLiteral(" AS M") : QString());
    for (size_t i = 0; i < columnas_.size(); ++i) {
        const ColumnaFichero& c = columnas_[i];
        if (c.tablaNombre.isEmpty())
            continue;
        const QString n = QStringLiteral("N%1.").arg(i);
        campos << n + nombre(c.claveNombre) << n + nombre(c.campoNombre);
        desde = QStringLiteral("(%1 LEFT JOIN %2 AS N%3 ON %4=M.%5)")
                    .arg(desde, nombre(c.tablaNombre))
                    .arg(i)
                    .arg(n + nombre(c.claveNombre), nombre(c.campo));
    }
    // The second values of joined columns follow the names.
    bool conUnidos = false;
    for (const ColumnaFichero& c : columnas_)
        if (!c.campoUnido.isEmpty()) {
            campos << m + nombre(c.campoUnido);
            conUnidos = true;
        }
    std::vector<QVariant> celdas;
    const int n = ancho();
    // One allocation for the whole list: a count is cheaper than growing 50,000 rows.
    {
        dao::Recordset cuenta = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [") + tabla + QLatin1Char(']'),
                                                 dao::dbOpenForwardOnly);
        if (!cuenta.Eof())
            celdas.reserve(size_t(cuenta.value(0).toLongLong()) * size_t(n));
        cuenta.Close();
    }
    // The rows read in place as the walk reaches them, without a recordset.
    bd.CadaFila(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + desde
                    + QStringLiteral(" ORDER BY ") + m + nombre(campoClave),
                {}, [&](const dao::FilaLeida& fila) {
                    const size_t inicio = celdas.size();
                    for (int i = 0; i < n; ++i)
                        celdas.push_back(fila.value(i));
                    for (size_t i : deClave)
                        celdas[inicio + 1 + i] = celdas[inicio];
                    if (!conNombres && !conUnidos)
                        return;
                    int extra = n;
                    for (size_t i = 0; i < columnas_.size(); ++i) {
                        if (columnas_[i].tablaNombre.isEmpty())
                            continue;
                        QVariant& celda = celdas[inicio + 1 + i];
                        celda = TextoCodigoNombre(celda, fila.value(extra + 1), !fila.esNulo(extra));
                        extra += 2;
                    }
                    for (size_t i = 0; i < columnas_.size(); ++i) {
                        if (columnas_[i].campoUnido.isEmpty())
                            continue;
                        QVariant& celda = celdas[inicio + 1 + i];
                        celda = TextoUnido(celda, fila.value(extra++));
                    }
                });
    beginResetModel();
    celdas_ = std::move(celdas);
    ultimaFila_ = -1;
    endResetModel();
}

int ModeloListaFichero::filaDeClave(const QVariant& clave) const
{
    const int n = rowCount();
    for (int d : {0, 1, -1})
        if (const int i = ultimaFila_ + d; i >= 0 && i < n && mismaClave(this->clave(i), clave))
            return ultimaFila_ = i;
    // A record shown at opening is the last one: look from the end.
    for (int i = n - 1; i >= 0; --i)
        if (mismaClave(this->clave(i), clave))
            return ultimaFila_ = i;
    return -1;
}

QVariant ModeloListaFichero::clave(int fila) const
{
    return fila >= 0 && fila < rowCount() ? celdas_[size_t(fila) * size_t(ancho())] : QVariant();
}

QString ModeloListaFichero::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= columnas())
        return QString();
    const size_t inicio = size_t(fila) * size_t(ancho()) + 1;
    const int tipo = columnas_[size_t(columna)].columnaTipo;
    return textoCelda(celdas_[inicio + size_t(columna)], columna,
                      tipo >= 0 ? celdas_[inicio + size_t(tipo)] : QVariant());
}

void ModeloListaFichero::anadirFila(const QVariant& clave, const QVariantList& valores)
{
    const int n = rowCount();
    beginInsertRows(QModelIndex(), n, n);
    celdas_.push_back(clave);
    for (int i = 0; i < columnas(); ++i)
        celdas_.push_back(valores.value(i));
    endInsertRows();
}

void ModeloListaFichero::reemplazarFila(int fila, const QVariant& clave, const QVariantList& valores)
{
    if (fila < 0 || fila >= rowCount())
        return;
    const size_t inicio = size_t(fila) * size_t(ancho());
    celdas_[inicio] = clave;
    for (int i = 0; i < columnas(); ++i)
        celdas_[inicio + size_t(i) + 1] = valores.value(i);
    emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
}

void ModeloListaFichero::quitarFila(int fila)
{
    if (fila < 0 || fila >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), fila, fila);
    const auto inicio = celdas_.begin() + ptrdiff_t(fila) * ancho();
    celdas_.erase(inicio, inicio + ancho());
    ultimaFila_ = -1;
    endRemoveRows();
}

int ModeloListaFichero::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() || columnas_.empty() ? 0 : int(celdas_.size() / size_t(ancho()));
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
    return texto(indice.row(), indice.column());
}

QVariant ModeloListaFichero::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < int(columnas_.size()))
        return columnas_[size_t(seccion)].titulo;
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

void ModeloListaFichero::sort(int columna, Qt::SortOrder sentido)
{
    if (columna < 0 || columna >= int(columnas_.size()))
        return;
    QCollator cotejo(QLocale(QLocale::Spanish, QLocale::Spain));
    cotejo.setCaseSensitivity(Qt::CaseInsensitive);
    cotejo.setNumericMode(true);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const int filas = rowCount();
    std::vector<QString> claveOrden(static_cast<size_t>(filas)); // each row's text, made once
    for (int f = 0; f < filas; ++f)
        claveOrden[size_t(f)] = texto(f, columna);
    std::vector<int> orden(static_cast<size_t>(filas));
    for (int i = 0; i < filas; ++i)
        orden[size_t(i)] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const int c = cotejo.compare(claveOrden[size_t(a)], claveOrden[size_t(b)]);
        return sentido == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<QVariant> celdas;
    celdas.reserve(celdas_.size());
    for (int f : orden)
        for (int i = 0; i < ancho(); ++i)
            celdas.push_back(celdas_[size_t(f) * size_t(ancho()) + size_t(i)]);
    celdas_ = std::move(celdas);
    // The selection follows its rows.
    std::vector<int> nueva(orden.size());
    for (size_t i = 0; i < orden.size(); ++i)
        nueva[size_t(orden[i])] = int(i);
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    for (const QModelIndex& i : antes)
        despues << index(nueva[size_t(i.row())], i.column());
    changePersistentIndexList(antes, despues);
    ultimaFila_ = -1;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace brv
