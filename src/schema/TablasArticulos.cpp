// Articles, their stock by size and colour, and the components of composite
// articles.

#include "schema/Esquema.h"

namespace brv::esquema {

namespace {
QString n(const char* texto) { return QString::fromUtf8(texto); }
} // namespace

// One row per manufacturing of a composite article: the quantity made and
// whether its stock was moved when it was stored.
dao::TableDef TablaFabricaciones()
{
    return Tabla(n("Fabricaciones"),
                 {
                     Largo(n("Numero Fabricacion")),
                     Fecha(n("Fecha")),
                     Texto(n("Articulo"), 25),
                     Doble(n("Cantidad")),
                     Memo(n("Observaciones")),
                     SiNo(n("Stock Movido")),
                 },
                 {Clave(n("FAB_NUM"), {n("Numero Fabricacion")})});
}

// The further families of an article, besides its own: its button shows
// under each of them on the ticket screen.
dao::TableDef TablaArticulosPorFamilias()
{
    return Tabla(n("Articulos por Familias"),
                 {
                     Texto(n("Articulo"), 25, false),
                     Largo(n("Familia")),
                 },
                 {
                     Clave(n("APF_COD"), {n("Articulo"), n("Familia")}),
                     Indice(n("APF_FAM"), {n("Familia")}),
                 });
}

// The component lines a manufacturing took its stock from, with the
// quantity taken from each, so that changing or deleting it gives back
// exactly what was taken.
dao::TableDef TablaComponentesFabricaciones()
{
    return Tabla(n("Componentes Fabricaciones"),
                 {
                     Largo(n("Numero Fabricacion")),
                     Largo(n("Linea")),
                     Texto(n("Referencia"), 25),
                     Doble(n("Cantidad")),
                 },
                 {Clave(n("CFA_NUM"), {n("Numero Fabricacion"), n("Linea")})});
}

std::vector<dao::TableDef> TablasArticulos()
{
    dao::TableDef articulos = Tabla(
        n("Articulos"),
        {
            Texto(n("Referencia"), 25, false),
            Texto(n("Descripcion"), 40),
            Largo(n("Familia")),
            Largo(n("Tipo Impuesto")),
            Largo(n("Proveedor 1")),
            Largo(n("Proveedor 2")),
            Largo(n("Proveedor 3")),
            Texto(n("Descripcion Corta"), 25),
            SiNo(n("No Actualizar Stock")),
            Texto(n("Ubicacion"), 40),
            Doble(n("Stock")),
            Simple(n("Stock Minimo")),
            Doble(n("Stock Maximo")),
            Simple(n("Stock Optimo")),
            Simple(n("Minimo Vender")),
            Simple(n("Minimo Comprar")),
            Texto(n("Referencia Proveedor"), 13),
            Texto(n("Referencia Proveedor 2"), 13),
            Texto(n("Referencia Proveedor 3"), 13),
            Simple(n("Precio Compra Proveedor")),
            Simple(n("Precio Compra Proveedor 2")),
            Simple(n("Precio Compra Proveedor 3")),
            SiNo(n("No Avisar Stock")),
            ConDefecto(SiNo(n("Descripcion Centrada")), n("No")),
            ConDefecto(Largo(n("Color Fondo")), n("-2147483633")),
            ConDefecto(Largo(n("Color Texto")), n("0")),
            ConDefecto(Texto(n("Fuente"), 30), n("\"Arial\"")),
            ConDefecto(Entero(n("Tamaño")), n("9")),
            ConDefecto(SiNo(n("Negrita")), n("No")),
            ConDefecto(SiNo(n("Cursiva")), n("No")),
            ConDefecto(SiNo(n("Subrayado")), n("No")),
            SiNo(n("Mostrar en Agenda")),
            SiNo(n("Preguntar Precio")),
        },
        {
            Clave(n("ART_COD"), {n("Referencia")}),
            Indice(n("ART_DES"), {n("Descripcion")}),
            Indice(n("ART_ZRPRO"), {n("Referencia Proveedor")}),
            Indice(n("ART_FAM"), {n("Familia")}),
        });
    auto agregar = [&articulos](const dao::Field& f) { articulos.Fields.push_back(f); };
    for (int i = 1; i <= 9; ++i)
        agregar(Simple(QStringLiteral("PVP %1").arg(i)));
    for (const dao::Field& f : {Memo(n("Observaciones")), Texto(n("Archivo Imagen"), 100), Largo(n("Oferta")),
                                Simple(n("Precio Medio Compra")), Simple(n("Ultimo Precio Compra"))})
        agregar(f);
    for (int i = 1; i <= 9; ++i)
        agregar(Simple(QStringLiteral("Beneficio PVP %1").arg(i)));
    for (const dao::Field& f :
         {Simple(n("Medida")), Texto(n("Unidad Medida"), 15), Simple(n("Peso")), Entero(n("Tabla Descuento")),
          Fecha(n("Fecha Alta")), Fecha(n("Fecha Caducidad")), Largo(n("Dias Garantia")),
          Largo(n("Unidades Bulto")), SiNo(n("Compuesto")),
          // Options of a composite article; their upgrade step looks for them first.
          SiNo(n("Detalle Componentes")), SiNo(n("PrecioPorArticulo")), SiNo(n("ActualizarPrecioPorArticulo"))})
        agregar(f);
    for (size_t i = 0; i < articulos.Fields.size(); ++i)
        articulos.Fields[i].OrdinalPosition = int(i);

    return {
        articulos,
        // Stock of an article by size and colour, one row per size and colour.
        Tabla(n("Articulos por Tallas"),
              {
                  Texto(n("Articulo"), 25, false),
                  Largo(n("Linea")),
                  Texto(n("Talla"), 20),
                  Texto(n("Color"), 20),
                  Simple(n("Cantidad")),
                  Texto(n("Notas"), 40),
              },
              {Clave(n("ATC_COD"), {n("Articulo"), n("Linea")})}),
        // One row per component line of a composite article.
        Tabla(n("Articulos Compuestos"),
              {
                  Texto(n("Articulo"), 25, false),
                  Largo(n("Linea")),
                  Texto(n("Referencia"), 25),
                  Texto(n("Descripcion"), 40),
                  Simple(n("Cantidad")),
                  Simple(n("Precio")),
              },
              {
                  Clave(n("ACO_COD"), {n("Articulo"), n("Linea")}),
                  Indice(n("ACO_REF"), {n("Referencia")}),
              }),
        TablaFabricaciones(),
        TablaComponentesFabricaciones(),
        TablaArticulosPorFamilias(),
    };
}

} // namespace brv::esquema
