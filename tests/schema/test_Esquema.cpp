#include "schema/Esquema.h"

#include "apoyo/EmpresaPrueba.h"

#include <gtest/gtest.h>

namespace es = brv::esquema;

namespace {

// Every table of a new company file is there, keyed by its first index, and
// building the tables again leaves the file as it was.
TEST(Esquema, UnaEmpresaNuevaTieneCadaTablaConSuClave)
{
    pruebas::EmpresaPrueba empresa;
    dao::Database& bd = empresa.bd();
    for (const dao::TableDef& t : es::TablasEmpresa()) {
        ASSERT_TRUE(bd.existeTabla(t.Name)) << t.Name.toStdString();
        const dao::TableDef leida = bd.TableDefinition(t.Name);
        ASSERT_FALSE(leida.Indexes.empty()) << t.Name.toStdString();
        EXPECT_TRUE(leida.Indexes.front().Unique) << t.Name.toStdString();
        EXPECT_EQ(leida.Fields.size(), t.Fields.size()) << t.Name.toStdString();
    }
    es::CrearTablas(bd, es::TablasEmpresa());
    EXPECT_EQ(bd.TableDefs().size(), es::TablasEmpresa().size());
}

TEST(Esquema, LaBaseDeUsuariosTieneUnaColumnaPorDerecho)
{
    const std::vector<dao::TableDef> tablas = es::TablasUsuarios();
    const dao::TableDef& usuarios = tablas.front();
    EXPECT_EQ(es::CodigosPermiso().size(), 43);
    for (const QString& codigo : es::CodigosPermiso())
        EXPECT_NE(usuarios.campo(codigo), nullptr) << codigo.toStdString();
}

} // namespace
