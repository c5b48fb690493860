#pragma once
// A small company-like database for the tests of the database layer.

#include "apoyo/Entorno.h"
#include "platform/dao/Dao.h"

#include <gtest/gtest.h>

#include <functional>

namespace pruebas {

// The Jet number of the error that fn raises; 0 when it raises none.
inline int numeroDe(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const dao::ErrorDao& e) {
        return e.numero();
    }
    return 0;
}

// Clientes: Codigo (key), Nombre text(20) (second index), Alta date, Activo yes/no,
// Saldo currency, Notas memo. Tickets: Id counter, Cliente, Fecha, Importe, Texto text(10).
inline void crearTablasDePrueba(dao::Database& bd)
{
    bd.Execute("CREATE TABLE [Clientes] ([Codigo] long, [Nombre] text(20), [Alta] datetime, [Activo] yesno, "
               "[Saldo] currency, [Notas] memo, CONSTRAINT [PrimaryKey] PRIMARY KEY ([Codigo]))");
    bd.Execute("CREATE INDEX [Nombre] ON [Clientes] ([Nombre])");
    bd.Execute("CREATE TABLE [Tickets] ([Id] counter, [Cliente] long, [Fecha] date, [Importe] double, "
               "[Texto] varchar(10), CONSTRAINT [PrimaryKey] PRIMARY KEY ([Id]))");
    const char* clientes[] = {
        "INSERT INTO [Clientes] VALUES (1, 'GARCÍA', #03/05/2024#, True, 10.5, 'nota * con # y ?')",
        "INSERT INTO [Clientes] VALUES (2, 'Muñoz', #03/06/2024 10:30:00#, False, 0, Null)",
        "INSERT INTO [Clientes] VALUES (3, 'Nuñez', #12/31/2023#, True, -3.25, '')",
        "INSERT INTO [Clientes] VALUES (4, 'O''Brien', #01/15/2024#, False, 100, 'x')",
        "INSERT INTO [Clientes] VALUES (5, 'Álvarez', #02/29/2024#, True, 7, 'nada')",
    };
    for (const char* s : clientes)
        bd.Execute(s);
    bd.Execute("INSERT INTO [Tickets] ([Cliente],[Fecha],[Importe],[Texto]) VALUES (1, #03/05/2024#, 12.5, 'a')");
    bd.Execute("INSERT INTO [Tickets] ([Cliente],[Fecha],[Importe],[Texto]) VALUES (1, #03/06/2024#, 7.5, 'b')");
    bd.Execute("INSERT INTO [Tickets] ([Cliente],[Fecha],[Importe],[Texto]) VALUES (3, #03/06/2024#, 20, 'c')");
}

class ConBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruta = carpeta.ruta("01.MDB");
        bd = dao::Database::CreateDatabase(ruta);
        crearTablasDePrueba(bd);
    }
    void TearDown() override { bd.Close(); }

    // The values of one column of a query, in order.
    QVariantList columna(const QString& sql, const QString& campo, const QVariantList& parametros = {})
    {
        dao::Recordset rs = bd.OpenRecordset(sql, parametros);
        QVariantList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(campo);
        rs.Close();
        return r;
    }

    CarpetaTemporal carpeta;
    QString ruta;
    dao::Database bd;
};

} // namespace pruebas
