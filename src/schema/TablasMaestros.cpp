// Suppliers, sales agents, zones, employees, tills, stations and salons,
// families and the cash income and expense records.

#include "schema/Esquema.h"

namespace brv::esquema {

namespace {
QString n(const char* texto) { return QString::fromUtf8(texto); }

// Address columns shared by the people records: street, postal code, town,
// province and country, with the given suffix (" Banco", " Envio" or none).
std::vector<dao::Field> Direccion(const QString& sufijo, bool conProvincia = true, bool conPais = true)
{
    std::vector<dao::Field> f = {Texto(n("Domicilio") + sufijo, 40), Largo(n("Codigo Postal") + sufijo),
                                 Texto(n("Poblacion") + sufijo, 40)};
    if (conProvincia)
        f.push_back(Texto(n("Provincia") + sufijo, 25));
    if (conPais)
        f.push_back(Texto(n("Pais") + sufijo, 25));
    return f;
}

// The domestic bank account: entity, branch, control digits and number.
std::vector<dao::Field> CuentaBancaria()
{
    return {Texto(n("Entidad"), 4), Texto(n("Sucursal"), 4), Texto(n("DC"), 2), Texto(n("Cuenta"), 10)};
}

dao::TableDef Juntar(const QString& nombre, std::initializer_list<std::vector<dao::Field>> grupos,
                     const std::vector<dao::Index>& indices)
{
    std::vector<dao::Field> campos;
    for (const auto& g : grupos)
        campos.insert(campos.end(), g.begin(), g.end());
    return Tabla(nombre, campos, indices);
}

// Cash income and expenses share their columns; only the key differs.
dao::TableDef TablaCaja(const QString& nombre, const QString& clave, const QString& indice)
{
    return Tabla(nombre,
                 {Largo(clave), Fecha(n("Fecha")), Entero(n("Moneda")), Simple(n("Importe")),
                  Largo(n("Caja")), Texto(n("Causante"), 40), Texto(n("Descripcion"), 40), Memo(n("Observaciones")),
                  ConDefecto(Largo(n("Historico")), n("-1"))},
                 {Clave(indice + n("_NUM"), {clave}), Indice(indice + n("_CAJ"), {n("Caja")}),
                  // The records a closing took, and a till's still open (-1).
                  Indice(indice + n("_HIS"), {n("Historico"), n("Caja")})});
}
} // namespace

std::vector<dao::TableDef> TablasMaestros()
{
    const dao::Field iban = ConDefecto(Texto(n("IBAN"), 4), n("\"\""));
    return {
        // Suppliers: the first index is the code, the second the legal name.
        Juntar(n("Proveedores"),
               {{Largo(n("Codigo")), Texto(n("Razon Social"), 40), Texto(n("Tipo Proveedor"), 40),
                 Texto(n("Titular"), 40)},
                Direccion({}),
                {Texto(n("Telefono 1"), 17), Texto(n("Telefono 2"), 17), Texto(n("Fax"), 17), Texto(n("E-Mail"), 50),
                 Texto(n("Web"), 50), Texto(n("NIF"), 15), Texto(n("Codigo Cliente"), 12),
                 Texto(n("Persona Contacto"), 40), Texto(n("Telefono Contacto"), 17), Texto(n("Archivo Imagen"), 100),
                 Memo(n("Observaciones")), Entero(n("Tabla Descuento")), Simple(n("Descuento PP")),
                 Texto(n("Impuestos"), 1), Largo(n("Forma de Pago")), Entero(n("Dia Pago 1")),
                 Entero(n("Dia Pago 2")), Texto(n("Banco"), 40)},
                Direccion(n(" Banco")),
                CuentaBancaria(),
                {Texto(n("Portes"), 1)},
                Direccion(n(" Envio")),
                {Fecha(n("Antiguedad")), Simple(n("Riesgo")), Texto(n("Aviso"), 40), iban,
                 ConDefecto(Texto(n("BIC"), 11), n("\"\""))}},
               {Clave(n("PRO_COD"), {n("Codigo")}), Indice(n("PRO_RSO"), {n("Razon Social")})}),

        // Sales agents: the first index is the code, the second the name.
        Juntar(n("Representantes"),
               {{Largo(n("Codigo")), Texto(n("Nombre"), 40)},
                Direccion({}),
                {Texto(n("Telefono 1"), 17), Texto(n("Telefono 2"), 17), Texto(n("Fax"), 17), Texto(n("E-Mail"), 50),
                 Texto(n("NIF"), 15), Simple(n("Comision")), Texto(n("Aplicar Comision"), 15),
                 Fecha(n("Antiguedad")), Texto(n("Archivo Imagen"), 100), Memo(n("Observaciones")),
                 Texto(n("Banco"), 40)},
                Direccion(n(" Banco"), false, false),
                CuentaBancaria(),
                {iban}},
               {Clave(n("REP_COD"), {n("Codigo")}), Indice(n("REP_NOM"), {n("Nombre")})}),

        Tabla(n("Zonas"), {Largo(n("Codigo")), Texto(n("Nombre"), 40), Memo(n("Observaciones"))},
              {Clave(n("ZON_COD"), {n("Codigo")}), Indice(n("ZON_NOM"), {n("Nombre")})}),

        // Employees: the first index is the code, the second the name.
        Juntar(n("Empleados"),
               {{Largo(n("Codigo")), Texto(n("Nombre"), 40)},
                Direccion({}),
                {Texto(n("Telefono 1"), 17), Texto(n("Telefono 2"), 17), Texto(n("Fax"), 17), Texto(n("E-Mail"), 50),
                 Texto(n("NIF"), 15), Fecha(n("Antiguedad")), Simple(n("Comision")),
                 SiNo(n("No Mostrar en Tickets")), Texto(n("Archivo Imagen"), 255), Simple(n("Precio Hora")),
                 Texto(n("Afiliacion"), 15), Texto(n("Registro"), 25), Texto(n("Banco"), 40)},
                Direccion(n(" Banco")),
                CuentaBancaria(),
                {Memo(n("Observaciones")), Texto(n("Contrados"), kAnchoCodigoFichaje), iban}},
               {Clave(n("EMP_COD"), {n("Codigo")}), Indice(n("EMP_NOM"), {n("Nombre")})}),

        // Tills: code and name first, as the search dialog takes them by position.
        Tabla(n("Cajas"),
              {Largo(n("Codigo")), Texto(n("Nombre"), 40), Simple(n("Saldo Inicial")), Texto(n("Ubicacion"), 40),
               Memo(n("Observaciones"))},
              {Clave(n("CAJ_COD"), {n("Codigo")})}),

        // Stations (chairs and cabins) with their free and busy pictures and
        // their place on the salon's floor plan, and the salons that hold
        // them; code and name first, as the search dialog takes them by
        // position.
        Tabla(n("Puestos"),
              {Largo(n("Codigo")), Texto(n("Nombre"), 40), Texto(n("Ubicacion"), 40), Memo(n("Observaciones")),
               ConDefecto(Texto(n("Archivo Imagen Ocupado"), 100), n("\"\"")), Texto(n("Archivo Imagen"), 255),
               Largo(n("Salon")), Largo(n("Horizontal")), Largo(n("Vertical"))},
              {Clave(n("PUE_COD"), {n("Codigo")}), Indice(n("PUE_NOM"), {n("Nombre")})}),
        Tabla(n("Salones"), {Largo(n("Codigo")), Texto(n("Nombre"), 40), Memo(n("Observaciones"))},
              {Clave(n("SAL_COD"), {n("Codigo")})}),

        // Families with the look of their button on the ticket screen.
        Tabla(n("Familias"),
              {Largo(n("Codigo")), Texto(n("Nombre"), 40), Texto(n("Archivo Imagen"), 255), Memo(n("Observaciones")),
               SiNo(n("No Mostrar en Tickets")), ConDefecto(SiNo(n("Descripcion Centrada")), n("No")),
               SiNo(n("Combinados")), SiNo(n("Sumar Importes")), Texto(n("Color Fondo"), 30),
               ConDefecto(Largo(n("Color Fondo 2")), n("-2147483633")), ConDefecto(Largo(n("Color Texto")), n("0")),
               ConDefecto(Texto(n("Fuente"), 30), n("\"Arial\"")), ConDefecto(Entero(n("Tamaño")), n("9")),
               ConDefecto(SiNo(n("Negrita")), n("No")), ConDefecto(SiNo(n("Cursiva")), n("No")),
               ConDefecto(SiNo(n("Subrayado")), n("No"))},
              {Clave(n("FAM_COD"), {n("Codigo")}), Indice(n("FAM_NOM"), {n("Nombre")})}),

        TablaCaja(n("Ingresos"), n("Numero Ingreso"), n("ING")),
        TablaCaja(n("Gastos"), n("Numero Gasto"), n("GAS")),
    };
}

} // namespace brv::esquema
