/*
 * Walks the rows of a table whose given column holds a code, and hands each one to a callback as
 * its code and six display texts. The column types are read once, before the query, and decide how
 * each cell becomes text. The select list, the classes and the texts all follow the order of
 * kColumnasPersonas, so one index serves for all of them. Rows are passed on one at a time and are
 * not collected here.
 */
#include "masters/PersonasDeCodigo.h"

#include "core/modFormatos.h"

namespace brv {

void RecorrerPersonasDeCodigo(dao::Database& bd, const QString& tabla, const QString& campo, qint32 codigo,
                              const std::function<void(PersonaDeCodigo&&)>& fila)
{
    constexpr size_t n = kColumnasPersonas.size();
    // A text shows as stored and a whole number as its digits, which is what
    // the formatter gives for them: each is read as what it is, without the
    // general value of the column, and a text equal to the row before's
    // shares its text (a town, a street).
    enum class Clase { Texto, Entero, Otra };
    std::array<Clase, n> clases{};
    QStringList columnas;
    const std::shared_ptr<const dao::TableDef> definicion = bd.Definicion(tabla);
    for (size_t i = 0; i < n; ++i) {
        const QString nombre = QString::fromUtf8(kColumnasPersonas[i].campo);
        columnas << QStringLiteral("[%1]").arg(nombre);
        // A column the definition does not know gets type -1 and so takes the general path.
        const dao::Field* f = definicion->campo(nombre);
        const int tipo = f ? f->Type : -1;
        clases[i] = tipo == dao::dbText || tipo == dao::dbMemo                             ? Clase::Texto
                    : tipo == dao::dbByte || tipo == dao::dbInteger || tipo == dao::dbLong ? Clase::Entero
                                                                                          : Clase::Otra;
    }
    // The last text of each column, kept from row to row.
    std::array<QString, n> anterior;
    // Names of tables and columns cannot be bound as parameters, so they go into the SQL text;
    // only the code is bound.
    bd.CadaFila(QStringLiteral("SELECT %1 FROM [%2] WHERE [%3]=? ORDER BY [Codigo]")
                    .arg(columnas.join(QLatin1Char(',')), tabla, campo),
                {codigo}, [&](const dao::FilaLeida& f) {
                    PersonaDeCodigo p;
                    // Relies on "Codigo" being the first entry of kColumnasPersonas.
                    p.codigo = qint32(f.doble(0));
                    p.textos.reserve(int(n));
                    for (size_t i = 0; i < n; ++i) {
                        const int c = int(i);
                        QString& t = anterior[i];
                        switch (clases[i]) {
                        case Clase::Texto:
                            // Compares the stored bytes with the last text before building a
                            // QString. Three rows in a row with the same town convert it once and
                            // share one buffer.
                            if (const QByteArrayView bytes = f.textoUtf8(c);
                                !QAnyStringView::equal(t, QUtf8StringView(bytes)))
                                t = QString::fromUtf8(bytes);
                            break;
                        case Clase::Entero:
                            // A null shows as an empty text, not as 0. The path through a double
                            // is exact, since these types have 32 bits at most.
                            t = f.esNulo(c) ? QString() : FormatearValor(QVariant(qint64(f.doble(c))));
                            break;
                        case Clase::Otra:
                            t = FormatearValor(f.value(c));
                            break;
                        }
                        p.textos << t;
                    }
                    // The callback receives the row to keep. Changing its texts does not disturb
                    // `anterior`, because QString copies its shared data on write.
                    fila(std::move(p));
                });
}

QString TituloPersonasDeCodigo(const QString& principio, const QString& codigo, const QString& nombre)
{
    return principio + codigo + QStringLiteral(" - ") + nombre;
}

} // namespace brv
