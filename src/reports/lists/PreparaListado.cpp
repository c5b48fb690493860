/*
 * Fills a DefinicionListado in a fixed order, because later steps read what earlier ones set: the
 * tables, the captions, the catalogue, the rows and order, then the custom file and the predefined
 * list. It reads the database but touches no control; the list window copies the result into its
 * own. An exception on the way leaves the caller with no half-made definition.
 */
#include "reports/lists/PreparaListado.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/dao/Dao.h"
#include "platform/settings/Configuracion.h"
#include "reports/lists/FicheroPersonalizado.h"

namespace brv {

EntornoListado EntornoListado::Empresa()
{
    EntornoListado e;
    e.tasas = TasasListado::Empresa();
    e.cabeceraEmpresa =
        LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("CabeceraEmpresa")) == QLatin1String("Si");
    e.predefinido.hoy = Hoy();
    e.predefinido.codigoClienteTarjeta = CodigoClienteTarjeta;
    return e;
}

DefinicionListado prepara_listado(dao::Database& bd, const EntradasListado& entradas, const EntornoListado& entorno)
{
    DefinicionListado d;
    d.tabla = entradas.tabla;
    d.tabla2 = entradas.tabla2;
    d.modelo = entradas.modelo;
    d.tasas = entorno.tasas;
    if (!entradas.ficheropersonalizado.isEmpty()) {
        // Just the file's table names are taken here, since the captions, fields and calculated
        // entries below depend on them; an empty tabla2 keeps the caller's.
        const TablasFicheroListado t = lee_fichero_personalizado(entradas.ficheropersonalizado);
        d.tabla = t.tabla;
        if (!t.tabla2.isEmpty())
            d.tabla2 = t.tabla2;
    }
    d.caption = QStringLiteral("Listado de ") + d.nombreListado();
    d.etiquetaSeleccion = QStringLiteral("Selección de ") + d.nombreListado() + QLatin1Char(':');

    const std::shared_ptr<const dao::TableDef> definicion = bd.Definicion(d.tabla);
    const bool conPortes = d.tabla == QLatin1String("Clientes") || d.tabla == QLatin1String("Proveedores");
    for (const dao::Field& f : definicion->Fields) {
        // camposDefinicion also keeps the two fields skipped below, whereas catalogo and elegidos
        // grow in step: elegidos[i] is the choice of catalogo[i].
        d.camposDefinicion.push_back({f.Name, f.Type, f.Size});
        if (!conPortes && (f.Name == QLatin1String("Portes") || f.Name == QLatin1String("Gastos")))
            continue;
        d.camposTabla << f.Name;
        d.catalogo << f.Name;
        d.elegidos.push_back(false);
    }
    d.anade_campos_calculados();
    for (const QString& e : EntradasDocumento(d.tabla2, d.tasas))
        d.anade_campo_calculado(e);
    d.etiquetaRegistros = d.nombreListado() + QStringLiteral(" listados: ");

    // Each row and the order show their first entry.
    for (int i = 0; i < 4; ++i) {
        const QStringList& ofrecidos = i == 3 ? d.calculados : d.camposTabla;
        if (ofrecidos.isEmpty())
            continue;
        // The field goes in first because the length asked for next is that of the row's field.
        d.filas[size_t(i)].campo = ofrecidos.first();
        d.filas[size_t(i)].longitud = d.longitudDeFila(i);
    }
    if (!d.camposTabla.isEmpty())
        d.orden = d.camposTabla.first();
    d.cabecera = entorno.cabeceraEmpresa;

    if (!entradas.ficheropersonalizado.isEmpty())
        aplica_fichero_personalizado(entradas.ficheropersonalizado, d);
    aplica_listado_predefinido(d, entorno.predefinido);
    return d;
}

} // namespace brv
