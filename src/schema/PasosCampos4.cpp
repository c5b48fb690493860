// The upgrade step "comprueba_campos4": wider text columns of print formats
// and note headers, columns added to existing tables, the SMS table, the
// shifts, the cash-closing history with the closing mark, and the tables of
// rectifying invoices.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {
using namespace esquema;
using namespace pasos;

namespace {

// Brings a company database to the layout with shifts, cash-closing history and rectifying
// invoices. The small functions at the top shorten field descriptions, and the next ones return
// complete table definitions without touching the database. cambiosCampos4 then applies the
// numbered changes in sequence, creating tables and adding columns where they are missing and
// filling only what it has just added. The order matters for the shifts, whose table is created
// first and given its date column later. comprueba_campos4 runs it all as one step.
dao::Field Defecto(dao::Field f, const char* valor) { return ConDefecto(std::move(f), QString::fromUtf8(valor)); }
dao::Field TextoVacio(const QString& nombre, int tamano) { return Texto(nombre, tamano, true); }
dao::Field TextoNoVacio(const QString& nombre, int tamano) { return Texto(nombre, tamano, false); }

// The assignments go into the SQL as they are, without quoting, so they can refer to other columns
// or set several at once. There is no WHERE clause: the whole table is written, and callers must
// make sure the column is new before calling.
void rellenar(dao::Database& bd, const QString& tabla, const QString& asignaciones)
{
    bd.Execute(QStringLiteral("UPDATE [") + tabla + QStringLiteral("] SET ") + asignaciones);
}

// Has no date column on purpose of order: cambiosCampos4 adds Fecha afterwards, by the same route
// for a table created now and for an older one.
dao::TableDef tablaTurnos()
{
    return Tabla(QStringLiteral("Turnos"),
                 {Contador(QStringLiteral("Codigo")), TextoNoVacio(QStringLiteral("Nombre"), 50),
                  TextoNoVacio(QStringLiteral("Estado"), 50), Fecha(QStringLiteral("Hora")),
                  TextoNoVacio(QStringLiteral("Empleado"), 50), Simple(QStringLiteral("Saldo inicial")),
                  TextoNoVacio(QStringLiteral("Caja"), 50)},
                 {Clave(QStringLiteral("Codigo"), {QStringLiteral("Codigo")})});
}

dao::TableDef tablaHistoricoCierres()
{
    // Amounts start at 0, so a closing that leaves some of them out still adds up; a Null in a sum
    // would make the whole result Null. Total is declared without this helper and has no default,
    // so it must be written explicitly.
    auto suma = [](const char* n) { return Defecto(Simple(QString::fromUtf8(n)), "0"); };
    auto texto = [](const char* n) { return TextoVacio(QString::fromUtf8(n), 50); };
    return Tabla(QStringLiteral("Histórico Cierres Caja"),
                 {Contador(QStringLiteral("Numero")), Largo(QStringLiteral("Caja")), Fecha(QStringLiteral("Fecha")),
                  suma("Suma Tickets Efectivo"), suma("Suma Tickets Tarjeta"), suma("Suma Recibos Clientes"),
                  suma("Suma Ingresos"), suma("Suma Pagos Proveed"), suma("Suma Pagos Repre"),
                  suma("Suma Pagos Empleados"), suma("Suma Gastos"), suma("Cobros N Venta"), suma("Pagos N Compra"),
                  suma("Saldo Inicial Caja"), Simple(QStringLiteral("Total")), suma("Importe caja"), texto("Empleado"),
                  texto("Ticket Inicial Efectivo"), texto("Ticket Final Efectivo"), texto("Ticket Inicial Tarjeta"),
                  texto("Ticket Final Tarjeta"), texto("N Tickets Incluidos Efectivo"),
                  texto("N Tickets Incluidos Tarjeta")});
}

// Numero is a plain Long without default, not a counter, so whoever inserts an invoice must supply
// its number. Name and address have columns of their own here, which lets an invoice keep them
// apart from the customer's record. The default 0 of Fecha Caducidad is a date in Access, 30
// December 1899, and should be read as no date.
dao::TableDef cabeceraRectificativasVenta()
{
    return Tabla(
        QStringLiteral("Cabecera Facturas Rectificativas de Venta"),
        {Largo(QStringLiteral("Numero")), Fecha(QStringLiteral("Fecha")), Defecto(Largo(QStringLiteral("Cliente")), "0"),
         Memo(QStringLiteral("Observaciones")), Defecto(Largo(QStringLiteral("Representante")), "0"),
         Defecto(Simple(QStringLiteral("Comision")), "0"), TextoVacio(QStringLiteral("Aplicar Comision"), 15),
         Defecto(Largo(QStringLiteral("Forma de Pago")), "0"), Defecto(Fecha(QStringLiteral("Fecha Caducidad")), "0"),
         TextoVacio(QStringLiteral("Realizado por"), 40), SiNo(QStringLiteral("Facturado")),
         TextoVacio(QStringLiteral("Documento"), 40), TextoVacio(QStringLiteral("Razon Social"), 40),
         TextoVacio(QStringLiteral("Domicilio"), 40), Defecto(Largo(QStringLiteral("Codigo Postal")), "0"),
         TextoVacio(QStringLiteral("Poblacion"), 40), TextoVacio(QStringLiteral("Provincia"), 25),
         TextoVacio(QStringLiteral("Pais"), 25), TextoVacio(QStringLiteral("Telefono"), 17),
         TextoVacio(QStringLiteral("Notas"), 40), TextoVacio(QStringLiteral("Transportista"), 40),
         TextoVacio(QStringLiteral("Tipo Portes"), 1), Defecto(Simple(QStringLiteral("Descuento PP")), "0"),
         Defecto(Simple(QStringLiteral("Gastos")), "0"), Defecto(Simple(QStringLiteral("Portes")), "0"),
         SiNo(QStringLiteral("Cierre Caja")), Defecto(Entero(QStringLiteral("Moneda")), "1"),
         Defecto(Largo(QStringLiteral("Pedido Servido")), "0"), Largo(QStringLiteral("Dependiente"))},
        {Clave(QStringLiteral("CFV_NUM"), {QStringLiteral("Numero")})});
}

// Holds only the supplier's code and no name or address columns, unlike the sales header, so those
// have to be looked up through Proveedor. Here Numero has a default of 0, but it is no counter
// either: the real number must be set on insert.
dao::TableDef cabeceraRectificativasCompra()
{
    return Tabla(
        QStringLiteral("Cabecera Facturas Rectificativas de Compra"),
        {Defecto(Largo(QStringLiteral("Numero")), "0"), Fecha(QStringLiteral("Fecha")),
         Defecto(Largo(QStringLiteral("Proveedor")), "0"), TextoVacio(QStringLiteral("Su Factura"), 25),
         Memo(QStringLiteral("Observaciones")), Defecto(Largo(QStringLiteral("Forma de Pago")), "0"),
         SiNo(QStringLiteral("Facturado")), TextoVacio(QStringLiteral("Documento"), 40),
         TextoVacio(QStringLiteral("Transportista"), 40), TextoVacio(QStringLiteral("Tipo Portes"), 1),
         Defecto(Simple(QStringLiteral("Descuento PP")), "0"), Defecto(Simple(QStringLiteral("Gastos")), "0"),
         Defecto(Simple(QStringLiteral("Portes")), "0"), Defecto(Entero(QStringLiteral("Moneda")), "1"),
         Defecto(Largo(QStringLiteral("Pedido Recibido")), "0"), SiNo(QStringLiteral("Actualizar Precio Venta"))},
        {Clave(QStringLiteral("CFC_NUM"), {QStringLiteral("Numero")})});
}

// The line tables of both kinds share their columns; the purchase lines have no employee.
dao::TableDef lineasRectificativas(const QString& nombre, const QString& indice, bool conEmpleado)
{
    // The columns are gathered in a vector because one of them is optional and sits before the
    // last.
    std::vector<dao::Field> campos = {
        Defecto(Largo(QStringLiteral("Numero")), "0"), Defecto(Largo(QStringLiteral("Linea")), "0"),
        TextoVacio(QStringLiteral("Articulo"), 25), TextoVacio(QStringLiteral("Descripcion"), 60),
        Defecto(Simple(QStringLiteral("Coste")), "0"), TextoVacio(QStringLiteral("Talla"), 15),
        TextoVacio(QStringLiteral("Color"), 15), Defecto(Simple(QStringLiteral("Cantidad")), "0"),
        Defecto(Simple(QStringLiteral("Precio")), "0"), Defecto(Simple(QStringLiteral("Descuento")), "0"),
        Defecto(Simple(QStringLiteral("IVA")), "0"), Defecto(Simple(QStringLiteral("RE")), "0")};
    // Twelve columns come before this point, at positions 0 to 11. With the employee, Empleado
    // takes 12 and Numero Serie 13; without it, Numero Serie takes 12.
    if (conEmpleado)
        campos.push_back(Defecto(Largo(QStringLiteral("Empleado")), "0"));
    campos.push_back(TextoVacio(QStringLiteral("Numero Serie"), 30));
    // The table starts without fields and its index already names Numero and Linea, so the loop
    // below must add them before the definition is used to create the table.
    dao::TableDef t = Tabla(nombre, {}, {Clave(indice, {QStringLiteral("Numero"), QStringLiteral("Linea")})});
    for (std::size_t i = 0; i < campos.size(); ++i) {
        // Positions are numbered here, after the optional column is in or out, so they run without
        // gaps in both versions.
        campos[i].OrdinalPosition = int(i);
        t.Fields.push_back(campos[i]);
    }
    return t;
}

// Applies the numbered changes from first to last. Fills depend on the result of the call that
// adds the column or on a check made just before, so running it again does not reset data entered
// in the meantime.
void cambiosCampos4(dao::Database& bd)
{
    // 1, 2: wider print-format text and invoice notes.
    AmpliarColumnaTexto(bd, QStringLiteral("Campos Impresion Documentos"), QStringLiteral("Texto"), 255,
                        QStringLiteral("Texto2"), 4);
    AmpliarColumnaTexto(bd, QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Notas"), 250,
                        QStringLiteral("Texto2"), 4);
    // 3, 4: sales notes.
    AnadirColumna(bd, QStringLiteral("Cabecera Notas de Venta"), Defecto(SiNo(QStringLiteral("Cierre Caja")), "0"));
    AmpliarColumnaTexto(bd, QStringLiteral("Cabecera Notas de Venta"), QStringLiteral("Notas"), 250,
                        QStringLiteral("Temporal"), 4);
    // 5: the employees' old code column. Nothing reads it, so it is added
    // empty: no code is kept in it in the clear.
    AnadirColumna(bd, QStringLiteral("Empleados"), TextoNoVacio(QStringLiteral("Contra"), 4));
    // 6, 7.
    AnadirColumna(bd, QStringLiteral("Clientes"), Defecto(SiNo(QStringLiteral("Publicidad")), "0"));
    AnadirColumna(bd, QStringLiteral("Cobros de Notas de Venta"), Defecto(SiNo(QStringLiteral("Facturado")), "0"));
    // 8: families' order starts as their code.
    if (AnadirColumna(bd, QStringLiteral("Familias"), Largo(QStringLiteral("Orden"))))
        rellenar(bd, QStringLiteral("Familias"), QStringLiteral("[Orden] = [Codigo]"));
    // 9: SMS texts.
    CrearTablaSiFalta(bd, Tabla(QStringLiteral("SMS"), {Contador(QStringLiteral("Id")), Memo(QStringLiteral("Texto"))},
                                {Clave(QStringLiteral("Id"), {QStringLiteral("Id")})}));
    // 10: shifts, with one open shift on the main till.
    if (CrearTablaSiFalta(bd, tablaTurnos())) {
        // Reached only when the table was created just now, so an existing set of shifts never
        // gets this extra row.
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Turnos"), dao::dbOpenTable);
        rs.AddNew();
        // The code is a counter but is set by hand, so the first shift is number 1.
        rs.setValue(QStringLiteral("Codigo"), 1);
        rs.setValue(QStringLiteral("Nombre"), QStringLiteral("Turno 1"));
        // 30 December 1899 is day zero of Access dates, so the value stands for a time alone, here
        // 00:00.
        rs.setValue(QStringLiteral("Hora"), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        rs.setValue(QStringLiteral("Estado"), QStringLiteral("Abierto"));
        // Employee and till are stored as text in the form "code - name", not as numbers. Code
        // that needs the number has to take it from the front of the text.
        rs.setValue(QStringLiteral("Empleado"), QStringLiteral("0 - [Ninguno]"));
        rs.setValue(QStringLiteral("Saldo inicial"), 0);
        rs.setValue(QStringLiteral("Caja"), QStringLiteral("1 - Caja Principal"));
        rs.Update();
        rs.Close();
    }
    // 11.
    CrearTablaSiFalta(bd, Tabla(QStringLiteral("Empleados a Turnos"),
                                {Largo(QStringLiteral("Empleado")), Largo(QStringLiteral("Turno"))}));
    // 12: the company's minimum invoice amounts.
    if (HayTabla(bd, QStringLiteral("Datos Empresa"))
        && !HayColumna(bd, QStringLiteral("Datos Empresa"), QStringLiteral("Importe minimo Fac Simpl"))) {
        // The check on the first amount column decides for both columns and for the fill. Both are
        // Long, so the limits are whole amounts.
        AnadirColumna(bd, QStringLiteral("Datos Empresa"), Largo(QStringLiteral("Importe minimo Fac Simpl")));
        AnadirColumna(bd, QStringLiteral("Datos Empresa"), Largo(QStringLiteral("Importe minimo Fac")));
        // One UPDATE sets both limits. Later runs find the column and skip the block, so limits
        // the company has changed are kept.
        rellenar(bd, QStringLiteral("Datos Empresa"),
                 QStringLiteral("[Importe minimo Fac Simpl] = 400, [Importe minimo Fac] = 3000"));
    }
    // 13.
    CrearTablaSiFalta(bd, tablaHistoricoCierres());
    // 14: the shift's date, third column.
    if (!bd.TableDefinition(QStringLiteral("Turnos")).campo(QStringLiteral("Fecha"))) {
        // The definition in tablaTurnos lacks this column, so the block also runs for a table
        // created a moment ago in change 10. Nothing fills it: the first shift inserted there has
        // no date yet.
        dao::Field fecha = Fecha(QStringLiteral("Fecha"));
        // The position has to be set before AppendField receives the field.
        fecha.OrdinalPosition = 3;
        bd.AppendField(QStringLiteral("Turnos"), fecha);
    }
    // 15.
    if (HayTabla(bd, QStringLiteral("Lineas Tickets de Venta")))
        AnadirColumna(bd, QStringLiteral("Lineas Tickets de Venta"), TextoNoVacio(QStringLiteral("id_invitacion"), 50));
    // 16 to 23: the closing mark, every existing record not yet closed.
    for (const char* t : {"Recibos de Clientes", "Ingresos", "Cobros de Notas de Venta", "Pagos a Proveedores",
                          "Pagos a Representantes", "Pagos a Empleados", "Gastos", "Pagos de Notas de Compra"}) {
        const QString tabla = QString::fromUtf8(t);
        // The table is tested first, so nothing is added to one that does not exist. The -1 is
        // both the default for new records and the value for existing ones, and the two must
        // agree. The fill must stay tied to a newly added column: repeated later, it would turn
        // records already closed back into open ones.
        if (HayTabla(bd, tabla) && AnadirColumna(bd, tabla, Defecto(Largo(QStringLiteral("Historico")), "-1")))
            rellenar(bd, tabla, QStringLiteral("[Historico] = -1"));
    }
    // 24.
    AmpliarColumnaTexto(bd, QStringLiteral("Formatos Impresion Documentos"), QStringLiteral("Fichero"), 250,
                        QStringLiteral("Texto2"), 2);
    // 25 to 28: rectifying invoices.
    CrearTablaSiFalta(bd, cabeceraRectificativasVenta());
    // The sales lines include the employee column, at position 12. None of the four definitions
    // refers to another table, so the order in which they are created is free.
    CrearTablaSiFalta(bd, lineasRectificativas(QStringLiteral("Lineas Facturas Rectificativas de Venta"),
                                               QStringLiteral("LFV_NUM"), true));
    CrearTablaSiFalta(bd, cabeceraRectificativasCompra());
    // Without the employee column, so code shared by both line tables must not expect Empleado
    // here.
    CrearTablaSiFalta(bd, lineasRectificativas(QStringLiteral("Lineas Facturas Rectificativas de Compra"),
                                               QStringLiteral("LFC_NUM"), false));
}

} // namespace

// All the changes form a single step under one name, so a new change added to cambiosCampos4 needs
// its own existence check to be harmless where the earlier ones are already in place.
bool comprueba_campos4()
{
    return EjecutarPaso({QStringLiteral("comprueba_campos4"), ModoPaso::Parar, true, cambiosCampos4, kTextoVerificandoCampos});
}

} // namespace brv
