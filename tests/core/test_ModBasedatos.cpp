/*
 * Checks the helpers that open databases and recordsets, look up tables and columns, and rewrite
 * dates. The fixture builds a file with two clients for each test and closes its own connection,
 * so the tests reach the file through the helpers alone.
 */
#include "apoyo/Entorno.h"
#include "core/ModBasedatos.h"
#include "platform/Errores.h"

#include <gtest/gtest.h>

using namespace brv;

class AyudasBaseDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        fichero = carpeta.ruta("01.MDB");
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        bd.Execute("CREATE TABLE [Clientes] ([Codigo] LONG, [Nombre] TEXT(50))");
        bd.Execute("INSERT INTO [Clientes] ([Codigo],[Nombre]) VALUES (1,'ANA')");
        bd.Execute("INSERT INTO [Clientes] ([Codigo],[Nombre]) VALUES (2,'LUIS')");
        bd.Close();
    }
    pruebas::CarpetaTemporal carpeta;
    QString fichero;
};

TEST_F(AyudasBaseDatos, RecordsetCountsExactlyOrIsEmptyOrIsNothing)
{
    bool exclusivo = false;
    dao::Database bd = abrirBaseDatos(fichero, exclusivo);

    auto todos = abrirRecordset(bd, "SELECT * FROM [Clientes] ORDER BY [Codigo]");
    ASSERT_TRUE(todos);
    EXPECT_EQ(todos->RecordCount(), 2);
    EXPECT_FALSE(todos->Eof()); // back on the first row
    EXPECT_EQ((*todos)("Nombre").toString(), QString("ANA"));

    auto ninguno = abrirRecordset(bd, "SELECT * FROM [Clientes] WHERE [Codigo]=?", {99});
    ASSERT_TRUE(ninguno);
    EXPECT_EQ(ninguno->RecordCount(), 0);
    EXPECT_TRUE(ninguno->Eof());
    EXPECT_TRUE(ninguno->Bof());

    // A query that cannot run gives no recordset at all, unlike the one above, which ran and found
    // no rows. Callers have to test the result before using it.
    EXPECT_FALSE(abrirRecordset(bd, "SELECT * FROM [NoExiste]"));
    EXPECT_FALSE(abrirRecordset(bd, "SELECT [NoExiste] FROM [Clientes]"));
}

TEST_F(AyudasBaseDatos, OpenIsAlwaysSharedAndRetriesPlain)
{
    // The flag is passed by reference: exclusive access is asked for, and the helper sets it to
    // false.
    bool exclusivo = true;
    dao::Database a = abrirBaseDatos(fichero, exclusivo);
    EXPECT_FALSE(exclusivo);
    // A second connection of our own still opens: the first was shared.
    bool otra = false;
    // The file has no password, yet opening with one succeeds through the plain retry. The last
    // case throws because its folder does not exist.
    dao::Database b = abrirBaseDatos(fichero, otra, false, ";PWD=clave-que-no-tiene");
    EXPECT_TRUE(b.isOpen());
    EXPECT_THROW(abrirBaseDatos(carpeta.ruta("no-existe/02.MDB"), otra), ErrorNumerado);
}

TEST_F(AyudasBaseDatos, TablesAndColumnsArePresentOnlyAsNamed)
{
    EXPECT_TRUE(existeTabla(fichero, "Clientes"));
    // Table names are matched with their case.
    EXPECT_FALSE(existeTabla(fichero, "clientes"));
    EXPECT_FALSE(existeTabla(fichero, "Proveedores"));
    EXPECT_TRUE(existeCampo(fichero, "Clientes", "Nombre"));
    EXPECT_FALSE(existeCampo(fichero, "Clientes", "Telefono"));
    EXPECT_FALSE(existeCampo(fichero, "Proveedores", "Nombre"));
    EXPECT_FALSE(existeTabla(carpeta.ruta("no-existe.MDB"), "Clientes"));
}

TEST(FechaMesDiaAnio, WritesMonthFirst)
{
    EXPECT_EQ(fechaMesDiaAnio("31-12-2023"), QString("12/31/2023"));
    // Input is read day first with either separator, so 5/3/2024 is 5 March, and both parts are
    // padded to two digits.
    EXPECT_EQ(fechaMesDiaAnio("5/3/2024"), QString("03/05/2024"));
    EXPECT_THROW(fechaMesDiaAnio("no es fecha"), ErrorNumerado);
}
