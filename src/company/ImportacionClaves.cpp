/*
 * Writes rows of an outside source into one destination table, matching them by the leading
 * columns of its first index. The constructor works out the key, the columns to copy and, where
 * the table allows it, a prepared insert. The caller then passes each row to decidir and hands the
 * answer to escribir. Both use the one recordset rs_, so each seek moves the current record for
 * the other.
 */
#include "company/ImportacionClaves.h"

#include "core/modFormatos.h"
#include "platform/Errores.h"

namespace brv {

const QStringList& TextosSobreescritura()
{
    static const QStringList t{QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Añadir"),
                               QStringLiteral("Preguntar")};
    return t;
}

// Depends on the order of TextosSobreescritura. The whole text must match, letter case included:
// "No" gives index 1, while "no" gives -1 and so no choice.
std::optional<Sobreescritura> SobreescrituraDeTexto(const QString& texto)
{
    switch (TextosSobreescritura().indexOf(texto)) {
    case 0: return Sobreescritura::Si;
    case 1: return Sobreescritura::No;
    case 2: return Sobreescritura::Anadir;
    case 3: return Sobreescritura::Preguntar;
    default: return std::nullopt;
    }
}

QString PreguntaSobreescribir(const QString& clave)
{
    return QStringLiteral("El registro con código ") + clave + QStringLiteral(" ya existe.\n¿Lo desea sobreescribir?");
}

// "PVP1" passes and "pvp1" does not, unless the caller lists that exact name.
bool ColumnaDePrecio(const QString& columna, const QStringList& ademas)
{
    return columna.startsWith(QLatin1String("PVP"), Qt::CaseSensitive) || ademas.contains(columna, Qt::CaseSensitive);
}

// For a table with Codigo, Nombre and Telefono and a source with Nombre and Codigo, the pairs are
// Codigo from 1 and Nombre from 0; Telefono is left out.
CopiaPorNombre::CopiaPorNombre(const dao::TableDef& destino, const QStringList& columnasOrigen,
                               const std::function<bool(const QString&)>& copiar)
{
    for (const dao::Field& f : destino.Fields) {
        const int i = int(columnasOrigen.indexOf(f.Name)); // exact name, letter case included
        if (i >= 0 && (!copiar || copiar(f.Name)))
            columnas_.emplace_back(f.Name, i);
    }
}

void CopiaPorNombre::copiar(dao::Recordset& rs, const QVariantList& fila) const
{
    for (const auto& [columna, i] : columnas_)
        rs.setValue(columna, fila.value(i));
}

ImportacionClaves::ImportacionClaves(dao::Database& destino, const QString& tabla, const QStringList& columnasOrigen,
                                     Opciones opciones)
    : tabla_(tabla), opciones_(std::move(opciones))
{
    const std::shared_ptr<const dao::TableDef> def = destino.Definicion(tabla);
    if (def->Indexes.empty())
        throw dao::ErrorDao(dao::errElementoNoEncontrado, QStringLiteral("La tabla %1 no tiene índice").arg(tabla));
    // The leading columns of the first index that the source has.
    for (const QString& c : def->Indexes.front().Fields) {
        // In DAO a leading minus marks a descending index column and is not part of its name.
        const QString nombre = c.startsWith(QLatin1Char('-')) ? c.mid(1) : c;
        const int i = int(columnasOrigen.indexOf(nombre));
        // Stops at the first gap, because Seek receives the values by position: skipping a column
        // would compare later values with the wrong one.
        if (i < 0)
            break;
        clave_ << nombre;
        posicionesClave_.push_back(i);
    }
    if (clave_.isEmpty())
        throw dao::ErrorDao(dao::errElementoNoEncontrado,
                            QStringLiteral("Los datos de origen de %1 no tienen la columna %2 de su clave")
                                .arg(tabla, def->Indexes.front().Fields.value(0)));
    const bool soloPrecios = opciones_.soloPrecios;
    const QStringList ademas = opciones_.ademasDePrecios;
    // An empty function means that every column with a matching name is copied.
    copia_.emplace(*def, columnasOrigen,
                   soloPrecios ? std::function<bool(const QString&)>(
                                     [ademas](const QString& c) { return ColumnaDePrecio(c, ademas); })
                               : std::function<bool(const QString&)>());
    // Seek needs a table-type recordset with its index set; index 0 is the one the key was taken
    // from.
    rs_ = destino.OpenRecordset(tabla, dao::dbOpenTable);
    rs_.setIndex(0);

    // A parenthesis in a default is taken as a function call: "0" allows the prepared insert,
    // "Now()" does not. One such default or a counter anywhere in the table sends every new row
    // through AddNew.
    bool fijos = !copia_->columnas().empty();
    for (const dao::Field& f : def->Fields)
        fijos = fijos && !(f.Attributes & dao::dbAutoIncrField) && !f.DefaultValue.contains(QLatin1Char('('));
    if (fijos) {
        QStringList nombres, marcas;
        // Names, markers and fields grow in one loop, so that escribir can supply the values in
        // the same order.
        for (const auto& [columna, posicion] : copia_->columnas()) {
            nombres << QLatin1Char('[') + columna + QLatin1Char(']');
            marcas << QStringLiteral("?");
            camposInsertados_.push_back(def->campo(columna));
        }
        insertar_.emplace(destino.Preparar(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                               .arg(tabla, nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')))));
    }
}

QVariantList ImportacionClaves::valoresClave(const QVariantList& fila) const
{
    QVariantList v;
    for (int i : posicionesClave_)
        v << fila.value(i);
    return v;
}

QString ImportacionClaves::claveMostrada(const QVariantList& fila) const
{
    QStringList partes;
    for (const QVariant& v : valoresClave(fila))
        partes << FormatearValor(v);
    return partes.join(QStringLiteral(" - "));
}

// On a match the found record becomes the current one, which escribir relies on for Edit.
bool ImportacionClaves::existe(const QVariantList& fila)
{
    rs_.Seek(QStringLiteral("="), valoresClave(fila));
    return !rs_.NoMatch();
}

// Existence is tested before the mode, so the overwrite choice and the question concern only keys
// already in the table.
DestinoFila ImportacionClaves::decidir(const QVariantList& fila)
{
    if (!existe(fila)) {
        if (!opciones_.soloExistentes)
            return DestinoFila::Nueva;
        ++desconocidas_;
        return DestinoFila::Omitir;
    }
    switch (opciones_.modo) {
    case Sobreescritura::Si: return DestinoFila::Sobrescribir;
    case Sobreescritura::No:
    case Sobreescritura::Anadir: return DestinoFila::Omitir;
    case Sobreescritura::Preguntar:
        // Without a callback to ask, the existing record is left as it is.
        return opciones_.preguntar && opciones_.preguntar(claveMostrada(fila)) ? DestinoFila::Sobrescribir
                                                                              : DestinoFila::Omitir;
    }
    return DestinoFila::Omitir;
}

void ImportacionClaves::escribir(DestinoFila destino, const QVariantList& fila,
                                 const std::function<void(dao::Recordset&)>& ajustar)
{
    if (destino == DestinoFila::Omitir)
        return;
    try {
        // The prepared insert offers no open record, so a row with further columns to set takes
        // the recordset path.
        if (destino == DestinoFila::Nueva && !ajustar && insertar_) {
            QVariantList valores;
            valores.reserve(qsizetype(camposInsertados_.size()));
            size_t k = 0;
            for (const auto& [columna, posicion] : copia_->columnas())
                valores << dao::ValorParaCampo(*camposInsertados_[k++], fila.value(posicion));
            insertar_->Execute(valores);
            return;
        }
        // Seeks again because decisions on other rows have moved the current record since. A key
        // that has vanished meanwhile falls through to AddNew.
        if (destino == DestinoFila::Sobrescribir && existe(fila))
            rs_.Edit();
        else
            rs_.AddNew();
        copia_->copiar(rs_, fila);
        // Runs after the copy, so its values win over those of the source.
        if (ajustar)
            ajustar(rs_);
        rs_.Update();
    } catch (const ErrorNumerado& e) {
        // Drops the half-filled record so that the recordset is free for another row. After a
        // failed prepared insert there is none open.
        if (rs_.EditMode() != 0)
            rs_.CancelUpdate();
        // Keeps the original error number, so callers can still tell failures apart, and adds the
        // table and key to the text.
        throw dao::ErrorDao(e.numero(), tabla_ + QLatin1Char(' ') + claveMostrada(fila) + QStringLiteral(": ") +
                                            e.descripcion());
    }
}

} // namespace brv
