#pragma once
// An ordered key/value map of variants, the shape in which the LROE batch
// builds its request and the JSON converter writes it: keys come back in
// the order they were first added.
//
// Values are QVariant. A plain value is held as a copy; an object is held
// by reference: another Dictionary (ObjetoDiccionario, stored with
// ComoValor) comes back from Item as the same object, and a database column
// (CampoReferencia) is held as the column itself, read only when it is
// written, so it gives the value the column holds at that moment.
//
// The kinds of value the converter tells apart: Empty is an invalid
// QVariant (a member holding it is left out); Null is ValorNulo() (written
// as null).
//
// Keys compare exactly (mode 0, the initial one) or, in mode 1, text keys
// without regard to letter case. A key is any value but a list.
// Errors: adding a key that is present (457), reading or changing a key
// that is absent through Key or Remove (5), a list as a key (5). Item
// write never fails: what cannot be stored is passed over.

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace brv {

class Dictionary;
using ObjetoDiccionario = std::shared_ptr<Dictionary>;

// A column whose value is read when it is written.
struct CampoReferencia {
    std::function<QVariant()> leer;
};

class Dictionary {
public:
    int CompareMode() const { return modo_; }
    void setCompareMode(int modo);
    int Count() const { return int(entradas_.size()); }

    // The value under the key; Empty when the key is absent.
    QVariant Item(const QVariant& clave) const;
    // Stores the value under the key (added at the end when absent). Never
    // throws: a key that cannot be stored leaves the dictionary as it was.
    void setItem(const QVariant& clave, const QVariant& valor) noexcept;
    // Renames a key, keeping its value and its place.
    void Key(const QVariant& vieja, const QVariant& nueva);
    void Add(const QVariant& clave, const QVariant& valor);
    bool Exists(const QVariant& clave) const;
    QVariantList items() const;
    QVariantList Keys() const;
    void Remove(const QVariant& clave);
    void RemoveAll() { entradas_.clear(); }

private:
    qsizetype buscar(const QVariant& clave) const;
    std::vector<std::pair<QVariant, QVariant>> entradas_;
    int modo_ = 0;
};

// A dictionary held by reference inside a variant.
QVariant ComoValor(const ObjetoDiccionario& diccionario);
// The dictionary a variant holds; null when it holds none.
ObjetoDiccionario ComoDiccionario(const QVariant& valor);
// A column held by reference inside a variant.
QVariant ComoValor(const CampoReferencia& campo);
// Null: a value known to be missing (written as null), unlike Empty.
QVariant ValorNulo();
bool EsNulo(const QVariant& valor);
// A number of any width, and a list (an array or collection).
bool EsNumeroVariante(const QVariant& valor);
bool EsListaVariante(const QVariant& valor);

} // namespace brv

Q_DECLARE_METATYPE(brv::ObjetoDiccionario)
Q_DECLARE_METATYPE(brv::CampoReferencia)
