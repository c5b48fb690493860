/*
 * Keeps all customers in one vector and what is shown in a second vector of positions into it, so
 * filtering never moves or copies a customer. Loading builds for each customer a folded search key
 * from code and name; a search folds the typed text the same way and keeps the positions whose key
 * contains every word. Callers therefore deal with two numberings, the position among all
 * customers and the row of the filtered list, and must convert between them. Each change of either
 * vector happens inside a model reset, so attached views reread everything.
 */
#include "pos/ClientesTicket.h"

#include "core/modFormatos.h"
#include "platform/dao/Dao.h"

#include <algorithm>
#include <array>

namespace brv {

ModeloClientesTicket::ModeloClientesTicket(QObject* padre) : QAbstractListModel(padre) {}

namespace {

// The text decomposed, its accents and other non-spacing marks dropped, and
// case folded.
QString PlegarCompleto(const QString& texto)
{
    // Decomposition turns "É" into "E" plus a combining accent; dropping the accent and folding
    // case leaves "e".
    const QString descompuesto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(descompuesto.size());
    for (const QChar c : descompuesto)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.toCaseFolded();
}

// Each Latin-1 character folded by the full routine, once; kSinTabla where
// that gives other than one character.
constexpr char16_t kSinTabla = 0xFFFF;
const std::array<char16_t, 256>& PlegadosLatin1()
{
    // Built on the first call and shared by every later one; the full routine fills it, so both
    // paths give the same folding.
    static const std::array<char16_t, 256> tabla = [] {
        std::array<char16_t, 256> t{};
        for (char16_t c = 0; c < 256; ++c) {
            const QString plegado = PlegarCompleto(QString(QChar(c)));
            t[c] = plegado.size() == 1 ? plegado[0].unicode() : kSinTabla;
        }
        return t;
    }();
    return tabla;
}

} // namespace

QString ModeloClientesTicket::Plegar(const QString& texto)
{
    // Folding looks at no neighbour and every mark the decomposition yields
    // is dropped, so a text of Latin-1 characters (the letters of Spanish
    // names) folds character by character from a table, without the
    // decomposition of the whole text; any other text takes the full routine.
    const std::array<char16_t, 256>& tabla = PlegadosLatin1();
    // The buffer starts unwritten and has the length of the input, which is right only because
    // each table entry stands for exactly one character. The first character without an entry
    // abandons it and folds the whole text again.
    QString r(texto.size(), Qt::Uninitialized);
    QChar* destino = r.data();
    for (const QChar c : texto) {
        const char16_t plegado = c.unicode() < 256 ? tabla[c.unicode()] : kSinTabla;
        if (plegado == kSinTabla)
            return PlegarCompleto(texto);
        *destino++ = QChar(plegado);
    }
    return r;
}

void ModeloClientesTicket::Cargar(dao::Database& bd)
{
    beginResetModel();
    clientes_.clear();
    visibles_.clear();
    try {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT [Codigo], [Razon Social] FROM [Clientes] ORDER BY [Codigo]"), dao::dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 codigo = rs.entero(0);
            const QString nombre = FormatearValor(rs.value(1));
            clientes_.push_back({codigo, nombre, Plegar(FormatearValor(codigo) + QStringLiteral(" - ") + nombre)});
        }
    } catch (...) {
        // The reset must be closed before the error leaves, or views would stay waiting for its
        // end. The visible list is still empty here, since it is filled only after the whole query
        // has been read.
        clientes_.clear();
        endResetModel();
        throw;
    }
    visibles_.resize(clientes_.size());
    for (size_t i = 0; i < clientes_.size(); ++i)
        visibles_[i] = int(i);
    filtro_.clear();
    endResetModel();
}

int ModeloClientesTicket::Anadir(qint32 codigo, const QString& nombre)
{
    const int posicion = int(clientes_.size());
    clientes_.push_back({codigo, nombre, Plegar(FormatearValor(codigo) + QStringLiteral(" - ") + nombre)});
    // Running the current filter again refreshes the views; the new customer stays hidden if its
    // key lacks one of the words, though the position returned is valid either way.
    Filtrar(filtro_);
    return posicion;
}

void ModeloClientesTicket::Filtrar(const QString& texto)
{
    beginResetModel();
    filtro_ = texto;
    // Words match as fragments in any order: "perez 12" finds "12 - José Pérez" and also "312 -
    // Ana Pérez". A blank text gives no words, and then every customer passes.
    const QStringList palabras = Plegar(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    visibles_.clear();
    for (size_t i = 0; i < clientes_.size(); ++i) {
        const QString& clave = clientes_[i].clave;
        if (std::all_of(palabras.begin(), palabras.end(), [&](const QString& p) { return clave.contains(p); }))
            visibles_.push_back(int(i));
    }
    endResetModel();
}

int ModeloClientesTicket::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(visibles_.size());
}

QVariant ModeloClientesTicket::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= int(visibles_.size()) || rol != Qt::DisplayRole)
        return {};
    return Entrada(visibles_[size_t(indice.row())]);
}

QString ModeloClientesTicket::Entrada(int posicion) const
{
    const Cliente& c = clientes_[size_t(posicion)];
    return FormatearValor(c.codigo) + QStringLiteral(" - ") + c.nombre;
}

int ModeloClientesTicket::PosicionDeCodigo(qint32 codigo) const
{
    for (size_t i = 0; i < clientes_.size(); ++i)
        if (clientes_[i].codigo == codigo)
            return int(i);
    return -1;
}

int ModeloClientesTicket::FilaDePosicion(int posicion) const
{
    const auto it = std::find(visibles_.begin(), visibles_.end(), posicion);
    return it == visibles_.end() ? -1 : int(it - visibles_.begin());
}

} // namespace brv
