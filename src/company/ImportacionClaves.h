#pragma once
// Rows of an outside source written into one table of a company database,
// matched by key: the import of master data from another company, and any
// other import of records by key (a spreadsheet's rows, say).
//
// The key is the destination table's first index: the columns of that index
// that the source has, taken from the source row by name. A source row
// whose key the destination lacks becomes a new record; for a key it holds,
// the overwrite choice says what happens ("Si" overwrites, "No" and
// "Añadir" skip it, "Preguntar" asks). Columns are copied by name: each
// destination column takes the source column of exactly the same name
// (letter case included), and keeps its value (an overwritten record) or
// its default (a new one) when the source has none; source columns the
// destination lacks are left out. In price-only mode only the columns whose
// name begins with "PVP" and those the caller adds are copied. A caller may
// also have only the records already there changed: rows of keys the
// destination lacks are then skipped and counted (a price list updates the
// articles there are).
//
// The work comes in two steps, so that every question is asked before the
// first write: `decidir` seeks and asks for each row and writes nothing;
// `escribir` then writes each row as decided, inside the caller's
// transaction, and a failure names the table and the row's key
// ("Clientes 12: ...").

#include "platform/dao/Dao.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace brv {

// What becomes of a record whose key the destination already holds.
enum class Sobreescritura { Si, No, Anadir, Preguntar };
// The texts of the choice list, in its order: "Si", "No", "Añadir", "Preguntar".
const QStringList& TextosSobreescritura();
// The choice of a list text; nothing for any other text.
std::optional<Sobreescritura> SobreescrituraDeTexto(const QString& texto);
// The question of "Preguntar" for a record whose key shows as `clave`.
QString PreguntaSobreescribir(const QString& clave);

// Whether price-only mode copies the column: its name begins with "PVP"
// (letter case included) or it is one of `ademas`.
bool ColumnaDePrecio(const QString& columna, const QStringList& ademas);

// The columns a row copies by name into a table: for each destination
// column, in the table's order, the position of the source column of
// exactly the same name; `copiar`, when given, leaves out the columns it
// refuses.
class CopiaPorNombre {
public:
    CopiaPorNombre(const dao::TableDef& destino, const QStringList& columnasOrigen,
                   const std::function<bool(const QString&)>& copiar = {});
    // Writes them into the record being added or edited.
    void copiar(dao::Recordset& rs, const QVariantList& fila) const;
    // The destination columns copied and the source position of each.
    const std::vector<std::pair<QString, int>>& columnas() const { return columnas_; }

private:
    std::vector<std::pair<QString, int>> columnas_;
};

// What is done with one source row.
enum class DestinoFila { Nueva, Sobrescribir, Omitir };

class ImportacionClaves {
public:
    struct Opciones {
        Sobreescritura modo = Sobreescritura::Si;
        bool soloPrecios = false;
        QStringList ademasDePrecios; // the columns price-only mode copies besides the "PVP" ones
        // "Preguntar": whether the record whose key shows as the text is overwritten.
        std::function<bool(const QString&)> preguntar;
        // A row whose key the destination lacks is skipped instead of added.
        bool soloExistentes = false;
    };

    // Opens the destination table on its first index. Throws when the table
    // or its index is missing, or when the source has none of the key's columns.
    ImportacionClaves(dao::Database& destino, const QString& tabla, const QStringList& columnasOrigen,
                      Opciones opciones);

    const QString& tabla() const { return tabla_; }
    // The key's columns, in the index's order.
    const QStringList& columnasClave() const { return clave_; }
    // The key of a source row as shown ("12"; "KIT - 3" for a key of two columns).
    QString claveMostrada(const QVariantList& fila) const;

    // Seeks the row's key and, under "Preguntar", asks. Writes nothing.
    DestinoFila decidir(const QVariantList& fila);
    // How many rows decidir skipped for a key the destination lacks (soloExistentes).
    int desconocidas() const { return desconocidas_; }
    // Writes the row as decided: a new record, or the record of its key
    // (added when it is no longer there); `ajustar` then sets further
    // columns before it is stored. Nothing for Omitir.
    void escribir(DestinoFila destino, const QVariantList& fila,
                  const std::function<void(dao::Recordset&)>& ajustar = {});

private:
    QVariantList valoresClave(const QVariantList& fila) const;
    bool existe(const QVariantList& fila);

    QString tabla_;
    Opciones opciones_;
    dao::Recordset rs_;
    QStringList clave_;
    std::vector<int> posicionesClave_;
    std::optional<CopiaPorNombre> copia_;
    int desconocidas_ = 0;
    // A new record without further columns is one prepared insert of the
    // copied columns, each value converted as the recordset would convert
    // it; the others take the table's defaults, as a new record does. Only
    // for a table whose defaults are all fixed (no counter, no clock).
    std::optional<dao::InstruccionPreparada> insertar_;
    std::vector<const dao::Field*> camposInsertados_;
};

} // namespace brv
