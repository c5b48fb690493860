/*
 * Reads and rewrites the notes of one master record, and finds the name to show for that record. A
 * note belongs to its record through the pair of table name and code, so both must be spelled the
 * same when reading and when saving. CamposDeFichero decides which tables have a name field to
 * look up; reading and saving do not consult it.
 */
#include "core/modAnotaciones.h"

#include "core/FilasHijas.h"
#include "core/LimitesValores.h"
#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "core/ModBasedatos.h"
#include "core/ModClaves.h"

namespace brv {

std::optional<CamposAnotados> CamposDeFichero(const QString& fichero)
{
    static const struct {
        const char* fichero;
        const char* clave;
        const char* nombre;
    } tabla[] = {
        {"Articulos", "Referencia", "Descripcion"},
        {"Clientes", "Codigo", "Razon Social"},
        {"Proveedores", "Codigo", "Razon Social"},
        {"Representantes", "Codigo", "Nombre"},
        {"Empleados", "Codigo", "Nombre"},
    };
    // The comparison is exact, including letter case: "Clientes" is found, "clientes" gives
    // nothing.
    for (const auto& t : tabla)
        if (fichero == QLatin1String(t.fichero))
            return CamposAnotados{QString::fromUtf8(t.clave), QString::fromUtf8(t.nombre)};
    return std::nullopt;
}

std::vector<Anotacion> LeerAnotaciones(dao::Database& bd, const QString& fichero, const QString& codigo)
{
    auto rs = abrirRecordset(
        bd, QStringLiteral("SELECT * FROM [Anotaciones] WHERE [Fichero]=? AND [Codigo]=? ORDER BY [Linea]"),
        {fichero, codigo});
    // A missing recordset raises an error instead of returning an empty list, which a caller could
    // take for a record without notes and then save over the stored ones.
    if (!rs)
        throw dao::ErrorDao(dao::errTablaNoEncontrada, QStringLiteral("No se puede leer la tabla Anotaciones"));
    std::vector<Anotacion> r;
    for (; !rs->Eof(); rs->MoveNext())
        r.push_back({FormatearValor((*rs)(QStringLiteral("Fecha"))),
                     FormatearValor((*rs)(QStringLiteral("Descripcion")))});
    rs->Close();
    return r;
}

void GuardarAnotaciones(dao::Database& bd, const QString& fichero, const QString& codigo,
                        const std::vector<Anotacion>& filas)
{
    std::vector<ValoresFila> escribir;
    // Every row is checked before any is prepared, so a refused text stops the save before the
    // stored notes are touched. The row number passed starts at 1, as on screen.
    for (size_t i = 0; i < filas.size(); ++i) {
        ExigirTexto(filas[i].Fecha, QStringLiteral("La fecha de la anotación"), false, int(i + 1));
        ExigirTexto(filas[i].Descripcion, QStringLiteral("La anotación"), false, int(i + 1));
    }
    // The row number comes from the position in the list, not from the stored number. If the
    // second of three notes is removed, the remaining two are saved as 1 and 2, without a gap.
    for (size_t i = 0; i < filas.size(); ++i)
        escribir.push_back({{QStringLiteral("Linea"), int(i + 1)},
                            {QStringLiteral("Fecha"), filas[i].Fecha},
                            {QStringLiteral("Descripcion"), filas[i].Descripcion}});
    ReemplazarFilasHijas(bd, QStringLiteral("Anotaciones"),
                         {{QStringLiteral("Fichero"), fichero}, {QStringLiteral("Codigo"), codigo}}, escribir);
}

QString NombreRegistroAnotado(const QString& fichero, const QString& codigo, bool conCodigo)
{
    const auto campos = CamposDeFichero(fichero);
    // A table without an entry in CamposDeFichero is not queried at all; the answer is the same
    // mark that stands for a missing record.
    if (!campos)
        return conCodigo ? codigo + QStringLiteral(" - ") + kNoExiste : kNoExiste;
    return LeerCampoTabla(fichero, codigo, campos->nombre, conCodigo, true);
}

} // namespace brv
