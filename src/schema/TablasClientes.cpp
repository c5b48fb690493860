// Customers.

#include "schema/Esquema.h"

namespace brv::esquema {

namespace {
// Decodes a literal as UTF-8, so a name with an accent or ñ keeps its letters whatever the local
// 8-bit encoding, as long as the source is saved as UTF-8. Table, column and index names and the
// default expressions pass through it. The unnamed namespace keeps it local, so the articles'
// tables can define their own n without a clash at link time.
QString n(const char* texto) { return QString::fromUtf8(texto); }
} // namespace

// Builds the definition in memory and returns it as a list of one table; no database is touched
// here. AnadirIndicesZonas picks CLI_ZON by that name, ignoring case, so renaming it only here
// would leave that step without a match. Defaults are expression text, so a text default carries
// its own quotes inside the literal. The bank account is split over five columns: IBAN holds just
// the first 4 characters, and Entidad 4, Sucursal 4, DC 2 and Cuenta 10 hold the other 20, which
// makes the 24 of a Spanish IBAN; a whole one does not fit in the IBAN column.
std::vector<dao::TableDef> TablasClientes()
{
    // The first index is the customer code, the second the legal name (the
    // customer window searches by it); both are taken by position. The
    // customers of a zone are found by the third (the zone's customers and
    // figures).
    return {Tabla(n("Clientes"),
                  {
                      Largo(n("Codigo")),
                      Texto(n("Razon Social"), 40),
                      Texto(n("Titular"), 40),
                      Texto(n("Domicilio"), 40),
                      Largo(n("Codigo Postal")),
                      Texto(n("Poblacion"), 40),
                      Texto(n("Provincia"), 25),
                      Texto(n("Pais"), 25),
                      Texto(n("Telefono 1"), 17),
                      Texto(n("Telefono 2"), 17),
                      Texto(n("Fax"), 17),
                      Texto(n("E-Mail"), 50),
                      Texto(n("Web"), 50),
                      Texto(n("NIF"), 15),
                      Largo(n("Zona")),
                      Texto(n("Persona Contacto"), 40),
                      Texto(n("Telefono Contacto"), 17),
                      Largo(n("Representante")),
                      Texto(n("Archivo Imagen"), 100),
                      Memo(n("Observaciones")),
                      Entero(n("Tarifa")),
                      Entero(n("Tabla Descuento")),
                      Simple(n("Descuento PP")),
                      Texto(n("Impuestos"), 1),
                      Simple(n("Propina")),
                      Entero(n("Copias")),
                      Largo(n("Forma de Pago")),
                      Entero(n("Dia Pago 1")),
                      Entero(n("Dia Pago 2")),
                      Texto(n("Banco"), 40),
                      Texto(n("Domicilio Banco"), 40),
                      Largo(n("Codigo Postal Banco")),
                      Texto(n("Poblacion Banco"), 40),
                      Texto(n("Provincia Banco"), 25),
                      Texto(n("Pais Banco"), 25),
                      Texto(n("Entidad"), 4),
                      Texto(n("Sucursal"), 4),
                      Texto(n("DC"), 2),
                      Texto(n("Cuenta"), 10),
                      Texto(n("Portes"), 1),
                      Texto(n("Domicilio Envio"), 40),
                      Largo(n("Codigo Postal Envio")),
                      Texto(n("Poblacion Envio"), 40),
                      Texto(n("Provincia Envio"), 25),
                      Texto(n("Pais Envio"), 25),
                      Fecha(n("Antiguedad")),
                      Simple(n("Riesgo")),
                      Texto(n("Aviso"), 40),
                      ConDefecto(Texto(n("IBAN"), 4), n("\"\"")),
                      ConDefecto(Texto(n("BIC"), 11), n("\"\"")),
                      Fecha(n("FechaFirma")),
                      ConDefecto(SiNo(n("Publicidad")), n("No")),
                  },
                  {
                      Clave(n("CLI_COD"), {n("Codigo")}),
                      Indice(n("CLI_RSO"), {n("Razon Social")}),
                      Indice(n("CLI_ZON"), {n("Zona")}),
                  })};
}

} // namespace brv::esquema
