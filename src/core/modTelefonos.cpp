/*
 * Loads and saves the phone book one tab at a time, through a database handle that the caller
 * opens and passes in. Reading turns recordset rows into entries; saving turns screen rows into
 * column values and hands them to ReemplazarFilasHijas. Both pick the tab by the same text key,
 * and neither checks the range of tab or row numbers.
 */
#include "core/modTelefonos.h"

#include "core/FilasHijas.h"
#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "core/ModBasedatos.h"

namespace brv {
namespace {
QString textoLetra(int letra) { return FormatearValor(letra); }
} // namespace

// A caption's place in the list, counted from 0, stands for the tab number, so a new order would
// show stored entries under other letters.
QStringList TitulosPestanasTelefonos()
{
    return {QStringLiteral("&A-B"), QStringLiteral("&C-D"), QStringLiteral("&E-F"),
            QStringLiteral("&G-H"), QStringLiteral("&I-J"), QStringLiteral("&K-L"),
            QStringLiteral("&M-N-Ñ"), QStringLiteral("&O-P-Q"), QStringLiteral("&R-S"),
            QStringLiteral("&T-U"), QStringLiteral("&V-W-X"), QStringLiteral("&Y-Z")};
}

dao::Database AbrirBaseAgenda()
{
    return dao::Database::OpenDatabase(kBaseAgenda);
}

std::vector<EntradaTelefono> LeerTelefonos(dao::Database& agenda, int letra)
{
    std::vector<EntradaTelefono> r;
    auto rs = abrirRecordset(agenda, QStringLiteral("SELECT * FROM [Telefonos] WHERE [Letra]=? ORDER BY [Linea]"),
                             {textoLetra(letra)});
    // A failed read throws, because an empty result would look like a tab without entries.
    if (!rs)
        throw dao::ErrorDao(dao::errTablaNoEncontrada,
                            QStringLiteral("No se puede leer la tabla Telefonos de ") + kBaseAgenda);
    for (; !rs->Eof(); rs->MoveNext()) {
        EntradaTelefono e;
        e.Linea = (*rs)(QStringLiteral("Linea")).toInt();
        e.Nombre = FormatearValor((*rs)(QStringLiteral("Nombre")));
        e.Telefono = FormatearValor((*rs)(QStringLiteral("Telefono")));
        e.Correo = FormatearValor((*rs)(QStringLiteral("Correo")));
        r.push_back(e);
    }
    rs->Close();
    return r;
}

int GuardarTelefonos(dao::Database& agenda, int letra, const std::vector<EntradaTelefono>& filas)
{
    std::vector<ValoresFila> escribir;
    for (size_t i = 0; i < filas.size(); ++i) {
        const EntradaTelefono& e = filas[i];
        // Skipped rows leave gaps: with phones only in filas[0] and filas[2], Linea 1 and 3 are
        // written, and LeerTelefonos later returns two entries. Place them by Linea, not by their
        // index in the vector.
        if (e.Telefono.isEmpty())
            continue;
        escribir.push_back({{QStringLiteral("Linea"), int(i + 1)},
                            {QStringLiteral("Nombre"), e.Nombre},
                            {QStringLiteral("Telefono"), e.Telefono},
                            {QStringLiteral("Correo"), e.Correo}});
    }
    return ReemplazarFilasHijas(agenda, QStringLiteral("Telefonos"), {{QStringLiteral("Letra"), textoLetra(letra)}},
                                escribir);
}

} // namespace brv
