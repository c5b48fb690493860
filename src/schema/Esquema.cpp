/*
 * Builds table definitions in memory and creates the ones a database lacks. Small makers fill one
 * field or index each, Tabla joins them into a definition, and the list functions gather
 * definitions for a company or a phone book. No database is touched until CrearTablas receives
 * such a list.
 */
#include "schema/Esquema.h"

namespace brv::esquema {
namespace {
dao::Field campo(const QString& nombre, int tipo, int tamano)
{
    dao::Field f;
    f.Name = nombre;
    f.Type = tipo;
    f.Size = tamano;
    // Fixed length is the starting point: Texto and Memo overwrite it, while Contador adds its
    // flag to it.
    f.Attributes = dao::dbFixedField;
    return f;
}
dao::Index indice(const QString& nombre, const QStringList& campos, bool primaria, bool unico)
{
    dao::Index i;
    i.Name = nombre;
    i.Fields = campos;
    i.Primary = primaria;
    // A primary index is unique even when the caller passes false for unico.
    i.Unique = unico || primaria;
    return i;
}
} // namespace

dao::Field Texto(const QString& nombre, int tamano, bool permiteVacio)
{
    dao::Field f = campo(nombre, dao::dbText, tamano);
    f.Attributes = dao::dbVariableField;
    f.AllowZeroLength = permiteVacio;
    return f;
}
dao::Field Memo(const QString& nombre)
{
    dao::Field f = campo(nombre, dao::dbMemo, 0);
    f.Attributes = dao::dbVariableField;
    f.AllowZeroLength = true;
    return f;
}
dao::Field SiNo(const QString& nombre) { return campo(nombre, dao::dbBoolean, 1); }
dao::Field Byte(const QString& nombre) { return campo(nombre, dao::dbByte, 1); }
dao::Field Entero(const QString& nombre) { return campo(nombre, dao::dbInteger, 2); }
dao::Field Largo(const QString& nombre) { return campo(nombre, dao::dbLong, 4); }
dao::Field Contador(const QString& nombre)
{
    dao::Field f = campo(nombre, dao::dbLong, 4);
    // Added with |= so that the fixed-length flag set by campo stays.
    f.Attributes |= dao::dbAutoIncrField;
    return f;
}
dao::Field Simple(const QString& nombre) { return campo(nombre, dao::dbSingle, 4); }
dao::Field Doble(const QString& nombre) { return campo(nombre, dao::dbDouble, 8); }
dao::Field Moneda(const QString& nombre) { return campo(nombre, dao::dbCurrency, 8); }
dao::Field Fecha(const QString& nombre) { return campo(nombre, dao::dbDate, 8); }
// Takes the field by value, so it can wrap another maker, as in ConDefecto(Largo(n), "0"), and
// leaves a named field unchanged.
dao::Field ConDefecto(dao::Field f, const QString& valor)
{
    f.DefaultValue = valor;
    return f;
}

dao::Index Clave(const QString& n, const QStringList& c) { return indice(n, c, true, true); }
dao::Index Unico(const QString& n, const QStringList& c) { return indice(n, c, false, true); }
dao::Index Indice(const QString& n, const QStringList& c) { return indice(n, c, false, false); }

dao::TableDef Tabla(const QString& nombre, const std::vector<dao::Field>& campos,
                    const std::vector<dao::Index>& indices)
{
    dao::TableDef t;
    t.Name = nombre;
    int orden = 0;
    // Works on a copy, since the list is const. Positions follow list order and replace any the
    // field had: three fields get 0, 1 and 2.
    for (dao::Field f : campos) {
        f.OrdinalPosition = orden++;
        t.Fields.push_back(f);
    }
    t.Indexes = indices;
    return t;
}

dao::TableDef Tabla(const QString& nombre, std::initializer_list<dao::Field> campos,
                    std::initializer_list<dao::Index> indices)
{
    // The explicit vectors select the other overload; passing the lists on unchanged would call
    // this one again without end.
    return Tabla(nombre, std::vector<dao::Field>(campos), std::vector<dao::Index>(indices));
}


std::vector<dao::TableDef> TablasActualizacion()
{
    return {Tabla(QStringLiteral("actualizaciones"),
                  {Texto(QStringLiteral("Numero Actualizacion"), 50, false), Fecha(QStringLiteral("Fecha"))},
                  {Clave(QStringLiteral("Numero Actualizacion"), {QStringLiteral("Numero Actualizacion")})})};
}

std::vector<dao::TableDef> TablasEmpresa()
{
    std::vector<dao::TableDef> r;
    for (auto* fuente : {&TablasNucleo, &TablasArticulos, &TablasClientes, &TablasMaestros, &TablasAnotaciones,
                         &TablasActualizacion, &TablasDocumentos, &TablasCobrosPagos, &TablasConversion, &TablasSeries,
                         &TablasFormatosImpresion}) {
        // Kept in a variable because both iterators below must come from the same vector; two
        // calls could return two different ones.
        auto t = fuente();
        r.insert(r.end(), t.begin(), t.end());
    }
    for (dao::TableDef& t : TablasPuntoVenta())
        r.push_back(std::move(t));
    for (dao::TableDef& t : TablasOfertas())
        r.push_back(std::move(t));
    r.push_back(TablaRegistrosTbai());
    r.push_back(TablaRemesasBancarias());
    // Must follow every insertion, as it is handed only the tables gathered so far.
    AnadirCamposEmision(r);
    return r;
}

std::vector<dao::TableDef> TablasAgenda() { return TablasAgendaTelefonos(); }

void CrearTablas(dao::Database& bd, const std::vector<dao::TableDef>& tablas)
{
    // A table is matched by name alone: one already there is skipped, whatever its fields, so a
    // repeated run adds only what is absent.
    for (const dao::TableDef& t : tablas)
        if (!bd.existeTabla(t.Name))
            bd.AppendTableDef(t);
}

} // namespace brv::esquema
