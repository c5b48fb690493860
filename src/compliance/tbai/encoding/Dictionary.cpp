/*
 * Keeps key and value pairs in one sequence, in the order they were added, and finds a key by
 * scanning from the start. The keyed operations all go through buscar, which refuses a list as key
 * and compares under the current mode. What a missing or repeated key means depends on the
 * operation: Item and setItem accept it, while Add, Key and Remove throw. The free functions at
 * the end classify variants and wrap dictionaries, field references and null in them.
 */
#include "compliance/tbai/encoding/Dictionary.h"

#include "platform/Errores.h"

namespace brv {

namespace {

bool esTexto(const QVariant& v) { return v.typeId() == QMetaType::QString; }

void comprobarClave(const QVariant& clave)
{
    if (EsListaVariante(clave))
        throw ErrorNumerado(5, QStringLiteral("Una lista no puede ser clave de un diccionario."));
}

// Text against text (exact, or without regard to case in mode 1), number
// against number by value, anything else by kind and value.
bool mismaClave(const QVariant& a, const QVariant& b, int modo)
{
    if (esTexto(a) && esTexto(b))
        return a.toString().compare(b.toString(), modo == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    // Comparing as double makes 1 and 1.0 the same key, whatever their integer or floating type;
    // the text "1" and the number 1 stay two keys.
    if (EsNumeroVariante(a) && EsNumeroVariante(b))
        return a.toDouble() == b.toDouble();
    return a.typeId() == b.typeId() && a == b;
}

[[noreturn]] void claveAusente(const QVariant& clave)
{
    throw ErrorNumerado(5, QStringLiteral("La clave «%1» no está en el diccionario.").arg(clave.toString()));
}

} // namespace

void Dictionary::setCompareMode(int modo)
{
    if (modo != 0 && modo != 1)
        throw ErrorNumerado(5, QStringLiteral("El modo de comparación %1 no es válido.").arg(modo));
    modo_ = modo;
}

qsizetype Dictionary::buscar(const QVariant& clave) const
{
    comprobarClave(clave);
    for (size_t i = 0; i < entradas_.size(); ++i)
        if (mismaClave(entradas_[i].first, clave, modo_))
            return qsizetype(i);
    return -1;
}

QVariant Dictionary::Item(const QVariant& clave) const
{
    // An absent key gives an invalid QVariant and is not added by the read.
    const qsizetype i = buscar(clave);
    return i < 0 ? QVariant() : entradas_[size_t(i)].second;
}

void Dictionary::setItem(const QVariant& clave, const QVariant& valor) noexcept
{
    // A list as key makes buscar throw; the catch then drops the write and the entries stay as
    // they were.
    try {
        const qsizetype i = buscar(clave);
        if (i < 0)
            entradas_.emplace_back(clave, valor);
        else
            entradas_[size_t(i)].second = valor;
    } catch (...) {
        // A write through Item never interrupts its caller.
    }
}

void Dictionary::Key(const QVariant& vieja, const QVariant& nueva)
{
    const qsizetype i = buscar(vieja);
    if (i < 0)
        claveAusente(vieja);
    const qsizetype j = buscar(nueva);
    // Finding the same entry again is allowed, so in mode 1 "abc" can be renamed to "ABC". The
    // entry keeps its place and its value.
    if (j >= 0 && j != i)
        throw ErrorNumerado(457, QStringLiteral("La clave «%1» ya está en el diccionario.").arg(nueva.toString()));
    entradas_[size_t(i)].first = nueva;
}

void Dictionary::Add(const QVariant& clave, const QVariant& valor)
{
    if (buscar(clave) >= 0)
        throw ErrorNumerado(457, QStringLiteral("La clave «%1» ya está en el diccionario.").arg(clave.toString()));
    entradas_.emplace_back(clave, valor);
}

bool Dictionary::Exists(const QVariant& clave) const { return buscar(clave) >= 0; }

QVariantList Dictionary::items() const
{
    QVariantList r;
    r.reserve(qsizetype(entradas_.size()));
    for (const auto& e : entradas_)
        r << e.second;
    return r;
}

QVariantList Dictionary::Keys() const
{
    // Same order as items(), so a given position in both lists belongs to the same entry.
    QVariantList r;
    r.reserve(qsizetype(entradas_.size()));
    for (const auto& e : entradas_)
        r << e.first;
    return r;
}

void Dictionary::Remove(const QVariant& clave)
{
    const qsizetype i = buscar(clave);
    if (i < 0)
        claveAusente(clave);
    entradas_.erase(entradas_.begin() + i);
}

bool EsNumeroVariante(const QVariant& v)
{
    // Bool is not listed, so true and 1 are different keys.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool EsListaVariante(const QVariant& v)
{
    return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

QVariant ComoValor(const ObjetoDiccionario& diccionario) { return QVariant::fromValue(diccionario); }

ObjetoDiccionario ComoDiccionario(const QVariant& valor)
{
    // Only the exact stored type is unwrapped, without conversion; anything else gives a
    // default-constructed ObjetoDiccionario.
    return valor.metaType() == QMetaType::fromType<ObjetoDiccionario>() ? valor.value<ObjetoDiccionario>()
                                                                        : ObjetoDiccionario();
}

QVariant ComoValor(const CampoReferencia& campo) { return QVariant::fromValue(campo); }

QVariant ValorNulo() { return QVariant::fromValue(nullptr); }

// Null is a stored nullptr value; the invalid QVariant that Item returns for an absent key does
// not count as one.
bool EsNulo(const QVariant& valor) { return valor.typeId() == QMetaType::Nullptr; }

} // namespace brv
