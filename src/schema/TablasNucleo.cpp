// The company record and the tax types: the tables that opening a company
// reads into shared state.

#include "schema/Esquema.h"

namespace brv::esquema {

std::vector<dao::TableDef> TablasNucleo()
{
    return {
        // One row per company file; the template holds none. The minimum
        // invoice amounts are part of the base table: the upgrade step that
        // adds them to older files looks for them first. The holder's given
        // name and surnames are left to their upgrade step, which adds them
        // without looking.
        Tabla(QStringLiteral("Datos Empresa"),
              {
                  Largo(QStringLiteral("Codigo")),
                  Texto(QStringLiteral("Nombre"), 40),
                  Texto(QStringLiteral("Razon Social"), 40),
                  Largo(QStringLiteral("Año")),
                  Texto(QStringLiteral("Actividad"), 40),
                  Texto(QStringLiteral("Domicilio"), 40),
                  Largo(QStringLiteral("Codigo Postal")),
                  Texto(QStringLiteral("Poblacion"), 40),
                  Texto(QStringLiteral("Provincia"), 25),
                  Texto(QStringLiteral("Pais"), 25),
                  Texto(QStringLiteral("Telefono 1"), 17),
                  Texto(QStringLiteral("Telefono 2"), 17),
                  Texto(QStringLiteral("Fax"), 17),
                  Texto(QStringLiteral("E-Mail"), 50),
                  Texto(QStringLiteral("Web"), 50),
                  Texto(QStringLiteral("NIF"), 15),
                  Texto(QStringLiteral("Afiliacion"), 15),
                  Texto(QStringLiteral("Registro Mercantil"), 80),
                  Memo(QStringLiteral("Observaciones")),
                  Texto(QStringLiteral("Archivo Imagen"), 100),
                  Byte(QStringLiteral("Decimales Pesetas")),
                  Byte(QStringLiteral("Decimales Euros")),
                  Byte(QStringLiteral("Decimales Cantidades")),
                  Byte(QStringLiteral("Decimales Descuento")),
                  Entero(QStringLiteral("Moneda Principal")),
                  SiNo(QStringLiteral("Dual")),
                  SiNo(QStringLiteral("Avisar Riesgo")),
                  SiNo(QStringLiteral("Actualizar PVP")),
                  // Wide enough for the salted hash of the password.
                  ConDefecto(Texto(QStringLiteral("Contraseña"), 128), QStringLiteral("\"\"")),
                  Texto(QStringLiteral("Carpeta Imagenes"), 100),
                  Largo(QStringLiteral("Cliente Tickets")),
                  Largo(QStringLiteral("Cliente Tarjeta")),
                  Largo(QStringLiteral("Caja Recibos")),
                  Largo(QStringLiteral("Caja Pagos")),
                  Texto(QStringLiteral("Estado"), 10),
                  Largo(QStringLiteral("Importe minimo Fac Simpl")),
                  Largo(QStringLiteral("Importe minimo Fac")),
              },
              {Clave(QStringLiteral("DEM_COD"), {QStringLiteral("Codigo")})}),

        // The four tax types; the first index orders them by code.
        Tabla(QStringLiteral("Tipos de Impuestos"),
              {
                  Largo(QStringLiteral("Codigo")),
                  Texto(QStringLiteral("Nombre"), 40),
                  Simple(QStringLiteral("IVA")),
                  Simple(QStringLiteral("Recargo")),
              },
              {Clave(QStringLiteral("TIM_COD"), {QStringLiteral("Codigo")})}),
    };
}

} // namespace brv::esquema
