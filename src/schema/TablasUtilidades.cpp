#include "schema/Esquema.h"

namespace brv::esquema {

std::vector<dao::TableDef> TablasAnotaciones()
{
    // Notes attached to master records: the master table, the record's code,
    // the note's row (1 to n) and its text. The date is kept as typed.
    return {Tabla(QStringLiteral("Anotaciones"),
                  {Texto(QStringLiteral("Fichero"), 50), Texto(QStringLiteral("Codigo"), 50),
                   Largo(QStringLiteral("Linea")), Texto(QStringLiteral("Fecha"), 20),
                   Texto(QStringLiteral("Descripcion"), 250)},
                  {Clave(QStringLiteral("PrimaryKey"),
                         {QStringLiteral("Fichero"), QStringLiteral("Codigo"), QStringLiteral("Linea")})})};
}

dao::TableDef TablaAgendaHuecos()
{
    // Appointments and blocked slots: day, employee and slot row, at most one
    // row a slot (the agenda writes a slot as one update-or-insert).
    return Tabla(QStringLiteral("Agenda"),
                 {Fecha(QStringLiteral("Fecha")), Largo(QStringLiteral("Empleado")), Entero(QStringLiteral("Linea")),
                  Memo(QStringLiteral("Texto")), Texto(QStringLiteral("Hora"), 10)},
                 {Unico(QStringLiteral("Hueco"),
                        {QStringLiteral("Fecha"), QStringLiteral("Empleado"), QStringLiteral("Linea")})});
}

dao::TableDef TablaTareasAgenda()
{
    // The general tasks of a day, numbered from 0 in the order of the list.
    return Tabla(QStringLiteral("Tareas"),
                 {Fecha(QStringLiteral("Fecha")), Entero(QStringLiteral("Linea")), Memo(QStringLiteral("Texto"))},
                 {Clave(QStringLiteral("PrimaryKey"), {QStringLiteral("Fecha"), QStringLiteral("Linea")})});
}

dao::TableDef TablaHorasAgenda()
{
    // The hours the slot rows of the agenda's days stand for, from a day on:
    // the first slot, the last and the minutes between them. A stored
    // row number means the time it has under the hours of its day.
    return Tabla(QStringLiteral("HorasAgenda"),
                 {Fecha(QStringLiteral("Desde")), Texto(QStringLiteral("Inicio"), 8), Texto(QStringLiteral("Fin"), 8),
                  Largo(QStringLiteral("Intervalo"))},
                 {Clave(QStringLiteral("PrimaryKey"), {QStringLiteral("Desde")})});
}

std::vector<dao::TableDef> TablasAgendaTelefonos()
{
    return {
        // The phone book: tab ("0" to "11") and row (1 to 50) of each entry.
        Tabla(QStringLiteral("Telefonos"),
              {Texto(QStringLiteral("Letra"), 2), Entero(QStringLiteral("Linea")),
               Texto(QStringLiteral("Nombre"), 40), Texto(QStringLiteral("Telefono"), 10),
               Texto(QStringLiteral("Correo"), 40)},
              {Clave(QStringLiteral("PrimaryKey"), {QStringLiteral("Letra"), QStringLiteral("Linea")})}),
        TablaAgendaHuecos(),
        TablaTareasAgenda(),
        TablaHorasAgenda(),
    };
}

} // namespace brv::esquema
