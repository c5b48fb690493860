#include "ui/ModeloListaFichero.h"

#include "core/ModClaves.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"

#include <QMultiHash>

#include <algorithm>
#include <iterator>
#include <charconv>

namespace brv {

namespace {

// Rows read together when the view reaches one of them: about two screens.
constexpr int kFilasBloque = 50;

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
    claves_.clear();
    primeraConocida_ = 0;
    ranura_.clear();
    celdas_.clear();
    ultimaFila_ = -1;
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

bool ModeloListaFichero::esClave(int columna) const
{
    return !campoClave_.isEmpty() && columnas_[size_t(columna)].campo.compare(campoClave_, Qt::CaseInsensitive) == 0;
}

void ModeloListaFichero::prepararLectura()
{
    const auto nombre = [](const QString& n) { return QLatin1Char('[') + n + QLatin1Char(']'); };
    // Columns that show a name beside their code read it through a join of
    // the same read; the second values of joined columns follow the names.
    conNombres_ = conUnidos_ = false;
    deClave_.clear();
    QStringList campos{QStringLiteral("M.") + nombre(campoClave_)};
    for (size_t i = 0; i < columnas_.size(); ++i) {
        const ColumnaFichero& c = columnas_[i];
        const bool clave = esClave(int(i));
        // A column that shows the key takes the key's value, read once.
        if (clave)
            deClave_.push_back(i);
        campos << (c.campo.isEmpty() || clave ? QStringLiteral("NULL") : QStringLiteral("M.") + nombre(c.campo));
        conNombres_ = conNombres_ || !c.tablaNombre.isEmpty();
        conUnidos_ = conUnidos_ || !c.campoUnido.isEmpty();
    }
    QString desde = nombre(tabla_) + QStringLiteral(" AS M");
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
    for (const ColumnaFichero& c : columnas_)
        if (!c.campoUnido.isEmpty())
            campos << QStringLiteral("M.") + nombre(c.campoUnido);
    columnasFila_ = int(campos.size());
    const QString lista = QStringLiteral("SELECT ") + campos.join(QStringLiteral(", "));
    selectFilas_ = lista + QStringLiteral(" FROM ") + desde;
    // The same with the table's count after the row's columns, for the
    // read that opens the list.
    selectConCuenta_ = lista + QStringLiteral(", (SELECT Count(*) FROM ") + nombre(tabla_) + QStringLiteral(") FROM ") + desde;
}

void ModeloListaFichero::guardarFila(const dao::FilaLeida& fila, QVariant* destino) const
{
    const int n = ancho();
    for (int i = 0; i < n; ++i)
        destino[i] = fila.value(i);
    for (size_t i : deClave_)
        destino[1 + i] = destino[0];
    if (!conNombres_ && !conUnidos_)
        return;
    int extra = n;
    for (size_t i = 0; i < columnas_.size(); ++i) {
        if (columnas_[i].tablaNombre.isEmpty())
            continue;
        QVariant& celda = destino[1 + i];
        celda = TextoCodigoNombre(celda, fila.value(extra + 1), !fila.esNulo(extra));
        extra += 2;
    }
    for (size_t i = 0; i < columnas_.size(); ++i) {
        if (columnas_[i].campoUnido.isEmpty())
            continue;
        QVariant& celda = destino[1 + i];
        celda = TextoUnido(celda, fila.value(extra++));
    }
}

std::vector<QVariant> ModeloListaFichero::leerClaves(const QString& orden)
{
    std::vector<QVariant> claves;
    // Counted first (the engine counts without reading the rows), so the
    // keys of a hundred thousand records go into one allocation.
    bd_.PrimeraFila(QStringLiteral("SELECT Count(*) FROM [") + tabla_ + QLatin1Char(']'), {},
                    [&](const dao::FilaLeida& fila) { claves.reserve(size_t(fila.value(0).toLongLong()) + 16); });
    bd_.CadaFila(QStringLiteral("SELECT M.[") + campoClave_ + QStringLiteral("] FROM [") + tabla_
                     + QStringLiteral("] AS M ORDER BY ") + orden,
                 {}, [&](const dao::FilaLeida& fila) { claves.push_back(fila.value(0)); });
    return claves;
}

void ModeloListaFichero::cargar(dao::Database& bd, const QString& tabla, const QString& campoClave)
{
    bd_ = bd;
    tabla_ = tabla;
    campoClave_ = campoClave;
    prepararLectura();
    // One read gives the count of the records and the rows at the end of
    // the list, the ones in sight when it first shows (a record window
    // opens on its last record; a short table is read whole). A table that
    // cannot be read leaves the list as it was; the caller says why.
    std::vector<QVariant> finales; // the last rows' values, from the last one back
    qint64 cuenta = 0;
    const int n = ancho();
    bd_.CadaFila(selectConCuenta_ + QStringLiteral(" ORDER BY M.[") + campoClave_ + QStringLiteral("] DESC LIMIT ")
                     + QString::number(kFilasBloque),
                 {}, [&](const dao::FilaLeida& fila) {
                     finales.resize(finales.size() + size_t(n));
                     guardarFila(fila, finales.data() + finales.size() - size_t(n));
                     cuenta = fila.value(columnasFila_).toLongLong();
                 });
    const int leidas = int(finales.size() / size_t(n));
    const int filas = int(std::max<qint64>(cuenta, leidas));
    beginResetModel();
    primeraConocida_ = filas - leidas;
    claves_.assign(size_t(leidas), QVariant());
    ranura_.assign(size_t(filas), -1);
    celdas_.clear();
    for (int i = 0; i < leidas; ++i) {
        const int f = filas - 1 - i;
        const int r = nuevaRanura(QVariant());
        std::move(finales.begin() + ptrdiff_t(i) * n, finales.begin() + ptrdiff_t(i + 1) * n,
                  celdas_.begin() + ptrdiff_t(r) * n);
        claves_[size_t(f - primeraConocida_)] = celdas_[size_t(r) * size_t(n)];
        ranura_[size_t(f)] = r;
    }
    ultimaFila_ = -1;
    falloPendiente_ = false;
    endResetModel();
}

void ModeloListaFichero::completarClaves() const
{
    if (primeraConocida_ <= 0)
        return;
    // The keys before the first one known, nearest first, as many as there
    // are rows before it. Should records have gone since the list was
    // counted, the first rows are left without a key: they show nothing,
    // and go.
    std::vector<QVariant> antes;
    antes.reserve(size_t(primeraConocida_));
    const bool hayConocida = !claves_.empty();
    try {
        dao::Database bd = bd_;
        const QString clave = QStringLiteral("M.[") + campoClave_ + QLatin1Char(']');
        bd.CadaFila(QStringLiteral("SELECT ") + clave + QStringLiteral(" FROM [") + tabla_ + QStringLiteral("] AS M")
                        + (hayConocida ? QStringLiteral(" WHERE ") + clave + QStringLiteral(" < ?") : QString())
                        + QStringLiteral(" ORDER BY ") + clave + QStringLiteral(" DESC LIMIT ")
                        + QString::number(primeraConocida_),
                    hayConocida ? QVariantList{claves_.front()} : QVariantList(),
                    [&](const dao::FilaLeida& fila) { antes.push_back(fila.value(0)); });
    } catch (const std::exception& e) {
        tratarFalloLectura(e);
        return;
    }
    std::vector<QVariant> todas(size_t(primeraConocida_) - antes.size());
    todas.reserve(size_t(primeraConocida_) + claves_.size());
    std::move(antes.rbegin(), antes.rend(), std::back_inserter(todas));
    std::move(claves_.begin(), claves_.end(), std::back_inserter(todas));
    const bool faltan = int(antes.size()) < primeraConocida_;
    claves_ = std::move(todas);
    primeraConocida_ = 0;
    // Their rows leave the list once the read that found them short is over
    // (a view may be painting).
    if (faltan) {
        auto* modelo = const_cast<ModeloListaFichero*>(this);
        QMetaObject::invokeMethod(modelo, [modelo] { modelo->quitarFilasSinClave(); }, Qt::QueuedConnection);
    }
}

void ModeloListaFichero::quitarFilasSinClave()
{
    for (int f = rowCount() - 1; f >= 0; --f) {
        if (f < primeraConocida_ || claves_[size_t(f - primeraConocida_)].isValid())
            continue;
        int desde = f;
        while (desde - 1 >= primeraConocida_ && !claves_[size_t(desde - 1 - primeraConocida_)].isValid())
            --desde;
        beginRemoveRows(QModelIndex(), desde, f);
        claves_.erase(claves_.begin() + (desde - primeraConocida_), claves_.begin() + (f - primeraConocida_) + 1);
        ranura_.erase(ranura_.begin() + desde, ranura_.begin() + f + 1);
        endRemoveRows();
        ultimaFila_ = -1;
        f = desde;
    }
}

const QVariant& ModeloListaFichero::claveEn(int fila) const
{
    static const QVariant desconocida;
    if (fila < primeraConocida_)
        completarClaves();
    return fila < primeraConocida_ ? desconocida : claves_[size_t(fila - primeraConocida_)];
}

namespace {
// A key as the rows of one read are matched to the rows of the list: the
// keys of both come from the table, spelt as stored.
QString TextoDeClave(const QVariant& v) { return v.toString(); }

bool esEntera(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong;
}
} // namespace

// Rows by their keys, for keys that come from the table (numbers hashed as
// numbers, without making a text of each).
class ModeloListaFichero::IndiceClaves {
public:
    void poner(const QVariant& clave, int valor)
    {
        if (esEntera(clave))
            numeros_.insert(clave.toLongLong(), valor);
        else
            textos_.insert(TextoDeClave(clave), valor);
    }
    int buscar(const QVariant& clave, int siNo) const
    {
        return esEntera(clave) ? numeros_.value(clave.toLongLong(), siNo) : textos_.value(TextoDeClave(clave), siNo);
    }
    bool vacio() const { return numeros_.isEmpty() && textos_.isEmpty(); }

private:
    QHash<qint64, int> numeros_;
    QHash<QString, int> textos_;
};

int ModeloListaFichero::nuevaRanura(const QVariant& clave) const
{
    const int r = int(celdas_.size() / size_t(ancho()));
    celdas_.resize(celdas_.size() + size_t(ancho()));
    celdas_[size_t(r) * size_t(ancho())] = clave;
    return r;
}

void ModeloListaFichero::tratarFalloLectura(const std::exception& e) const
{
    // A view asks for its rows while it paints: the reason is told once the
    // paint is over, and once until a read succeeds again (the rows stay
    // unread, and are asked for again at the next paint).
    if (falloPendiente_)
        return;
    falloPendiente_ = true;
    MostrarErrorDespues(const_cast<ModeloListaFichero*>(this), e);
}

void ModeloListaFichero::leerBloque(int bloque) const
{
    const int desde = bloque * kFilasBloque;
    const int hasta = std::min(rowCount(), desde + kFilasBloque);
    QVariantList claves;
    QMultiHash<QString, int> filas;
    for (int f = desde; f < hasta; ++f)
        if (const QVariant& k = ranura_[size_t(f)] < 0 ? claveEn(f) : QVariant(); k.isValid()) {
            claves << k;
            filas.insert(TextoDeClave(k), f);
        }
    if (!bd_.isOpen() || primeraConocida_ > desde)
        return;
    QString sql = selectFilas_ + QStringLiteral(" WHERE M.[") + campoClave_ + QStringLiteral("] IN (");
    for (qsizetype i = 0; i < claves.size(); ++i)
        sql += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    sql += QLatin1Char(')');
    try {
        if (!claves.isEmpty()) {
            dao::Database bd = bd_;
            bd.CadaFila(sql, claves, [&](const dao::FilaLeida& fila) {
                for (int f : filas.values(TextoDeClave(fila.value(0)))) {
                    if (ranura_[size_t(f)] >= 0)
                        continue;
                    const int r = nuevaRanura(QVariant());
                    guardarFila(fila, celdas_.data() + size_t(r) * size_t(ancho()));
                    ranura_[size_t(f)] = r;
                }
            });
        }
    } catch (const std::exception& e) {
        tratarFalloLectura(e);
        return;
    }
    falloPendiente_ = false;
    // A record gone from the table since the list was filled keeps its key
    // and shows nothing else (a row without a key, nothing at all).
    for (int f = desde; f < hasta; ++f)
        if (ranura_[size_t(f)] < 0)
            ranura_[size_t(f)] = nuevaRanura(claveEn(f));
}

const QVariant* ModeloListaFichero::celdas(int fila) const
{
    if (ranura_[size_t(fila)] < 0)
        leerBloque(fila / kFilasBloque);
    const int r = ranura_[size_t(fila)];
    return r < 0 ? nullptr : celdas_.data() + size_t(r) * size_t(ancho());
}

int ModeloListaFichero::filasLeidas() const
{
    return int(std::count_if(ranura_.begin(), ranura_.end(), [](int r) { return r >= 0; }));
}

int ModeloListaFichero::filaDeClave(const QVariant& clave) const
{
    const int n = rowCount();
    for (int d : {0, 1, -1})
        if (const int i = ultimaFila_ + d; i >= primeraConocida_ && i < n && mismaClave(claveEn(i), clave))
            return ultimaFila_ = i;
    // A record shown at opening is the last one: look from the end, among
    // the keys known first.
    for (int i = n - 1; i >= primeraConocida_; --i)
        if (mismaClave(claveEn(i), clave))
            return ultimaFila_ = i;
    const int conocidas = primeraConocida_;
    completarClaves();
    for (int i = conocidas - 1; i >= primeraConocida_ && i >= 0; --i)
        if (mismaClave(claveEn(i), clave))
            return ultimaFila_ = i;
    return -1;
}

QVariant ModeloListaFichero::clave(int fila) const
{
    return fila >= 0 && fila < rowCount() ? claveEn(fila) : QVariant();
}

QString ModeloListaFichero::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= columnas())
        return QString();
    // The key is known without reading its row.
    if (esClave(columna))
        return textoCelda(claveEn(fila), columna);
    const QVariant* v = celdas(fila);
    if (!v)
        return QString();
    const int tipo = columnas_[size_t(columna)].columnaTipo;
    return textoCelda(v[1 + columna], columna, tipo >= 0 ? v[1 + tipo] : QVariant());
}

void ModeloListaFichero::anadirFila(const QVariant& clave, const QVariantList& valores)
{
    const int n = rowCount();
    beginInsertRows(QModelIndex(), n, n);
    const int r = nuevaRanura(clave);
    for (int i = 0; i < columnas(); ++i)
        celdas_[size_t(r) * size_t(ancho()) + size_t(i) + 1] = valores.value(i);
    claves_.push_back(clave);
    ranura_.push_back(r);
    endInsertRows();
}

void ModeloListaFichero::reemplazarFila(int fila, const QVariant& clave, const QVariantList& valores)
{
    if (fila < 0 || fila >= rowCount())
        return;
    int r = ranura_[size_t(fila)];
    if (r < 0)
        r = ranura_[size_t(fila)] = nuevaRanura(clave);
    const size_t inicio = size_t(r) * size_t(ancho());
    celdas_[inicio] = clave;
    for (int i = 0; i < columnas(); ++i)
        celdas_[inicio + size_t(i) + 1] = valores.value(i);
    if (!claveEn(fila).isValid() && fila < primeraConocida_)
        return; // the keys before it could not be read
    claves_[size_t(fila - primeraConocida_)] = clave;
    emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
}

void ModeloListaFichero::quitarFila(int fila)
{
    if (fila < 0 || fila >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), fila, fila);
    if (fila < primeraConocida_)
        --primeraConocida_;
    else
        claves_.erase(claves_.begin() + (fila - primeraConocida_));
    ranura_.erase(ranura_.begin() + fila);
    ultimaFila_ = -1;
    endRemoveRows();
}

int ModeloListaFichero::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() || columnas_.empty() ? 0 : primeraConocida_ + int(claves_.size());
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
    if (columna < 0 || columna >= int(columnas_.size()) || !bd_.isOpen())
        return;
    const ColumnaFichero& c = columnas_[size_t(columna)];
    const QString bajando = sentido == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString();
    const QString clave = QStringLiteral("M.[") + campoClave_ + QLatin1Char(']');
    // A code shown with its name goes by the code, a legal series by its
    // series and then its number; records of equal values by key.
    QStringList orden;
    if (esClave(columna)) {
        orden << clave + bajando;
    } else {
        if (!c.campo.isEmpty())
            orden << QStringLiteral("M.[") + c.campo + QLatin1Char(']') + bajando;
        if (!c.campo.isEmpty() && !c.campoUnido.isEmpty())
            orden << QStringLiteral("M.[") + c.campoUnido + QLatin1Char(']') + bajando;
        orden << clave;
    }
    std::vector<QVariant> nuevas;
    try {
        nuevas = leerClaves(orden.join(QStringLiteral(", ")));
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows read so far keep their values (a record another window has
    // deleted since still shows what it held), and the selection follows
    // its rows.
    IndiceClaves leidas;
    for (int f = primeraConocida_; f < rowCount(); ++f)
        if (ranura_[size_t(f)] >= 0)
            leidas.poner(claveEn(f), ranura_[size_t(f)]);
    const QModelIndexList antes = persistentIndexList();
    IndiceClaves seguidas;
    for (const QModelIndex& i : antes)
        seguidas.poner(claveEn(i.row()), -1);
    std::vector<int> ranuras(nuevas.size(), -1);
    for (size_t f = 0; f < nuevas.size(); ++f) {
        if (!leidas.vacio())
            ranuras[f] = leidas.buscar(nuevas[f], -1);
        if (!seguidas.vacio() && seguidas.buscar(nuevas[f], 0) == -1)
            seguidas.poner(nuevas[f], int(f));
    }
    QModelIndexList despues;
    for (const QModelIndex& i : antes) {
        const int f = seguidas.buscar(claveEn(i.row()), -1);
        despues << (f < 0 ? QModelIndex() : index(f, i.column()));
    }
    claves_ = std::move(nuevas);
    ranura_ = std::move(ranuras);
    primeraConocida_ = 0;
    ultimaFila_ = -1;
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndexList ModeloListaFichero::match(const QModelIndex& inicio, int rol, const QVariant& valor, int cuantos,
                                          Qt::MatchFlags opciones) const
{
    const auto modo = Qt::MatchFlags(opciones & 0x0F);
    const bool deTexto = modo == Qt::MatchExactly || modo == Qt::MatchContains || modo == Qt::MatchStartsWith
                         || modo == Qt::MatchEndsWith || modo == Qt::MatchFixedString;
    if (!inicio.isValid() || inicio.model() != this || rol != Qt::DisplayRole || !deTexto || !esClave(inicio.column()))
        return QAbstractTableModel::match(inicio, rol, valor, cuantos, opciones);
    completarClaves();
    if (primeraConocida_ > 0)
        return {}; // the keys could not be read, which has been told
    const QString buscado = valor.toString();
    const Qt::CaseSensitivity mayusculas = opciones & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int columna = inicio.column();
    const int n = rowCount();
    QModelIndexList r;
    const auto buscar = [&](int desde, int hasta) {
        for (int f = desde; f < hasta && (cuantos < 0 || r.size() < cuantos); ++f) {
            const QString t = textoCelda(claves_[size_t(f)], columna);
            bool si = false;
            if (modo == Qt::MatchStartsWith)
                si = t.startsWith(buscado, mayusculas);
            else if (modo == Qt::MatchEndsWith)
                si = t.endsWith(buscado, mayusculas);
            else if (modo == Qt::MatchContains)
                si = t.contains(buscado, mayusculas);
            else
                si = t.compare(buscado, mayusculas) == 0;
            if (si)
                r << index(f, columna);
        }
    };
    buscar(inicio.row(), n);
    if (opciones & Qt::MatchWrap)
        buscar(0, inicio.row());
    return r;
}

} // namespace brv
