/*
 * Supplies the captions of the article's history pages and builds those pages on grids the window
 * hands over.
 */
#include "masters/ventanas/PestanasArticulo.h"

#include "masters/HistorialArticulos.h"
#include "printing/modImportes.h"
#include "ui/VentanaFichero.h"

namespace brv {

QStringList CaptionsPestanasArticulo()
{
    return {QStringLiteral("   &3. Estadísticas   "), QStringLiteral("&4. Acumulados"),
            QStringLiteral("  &5. Documentos  ")};
}

PestanasHistorial* CrearPestanasArticulo(VentanaFichero& v, QGridLayout* estadisticas, QGridLayout* acumulados,
                                         QGridLayout* documentos, int primera)
{
    // The functions read the window at each call, so they follow the record shown. They hold a
    // reference to it, which stays valid because the history object is the window's child and is
    // destroyed with it.
    PestanasHistorial::Registro reg{[&v] { return v.textoCampo(0); }, [&v] { return v.textoCampo(1); },
                                    [&v] { return v.HayRegistros() && !v.EnAlta(); }};
    auto* h = new PestanasHistorial(DescripcionHistorialArticulo(AjustesImportesEmpresa()), reg, &v);
    h->setObjectName(QStringLiteral("historialArticulo"));
    h->paginas = {primera, primera + 1, primera + 2};
    h->crear(estadisticas, acumulados, documentos);
    return h;
}

} // namespace brv
