#include "apoyo/DialogosGuion.h"
#include "core/ClavesInstalacion.h"
#include "core/Rutas.h"
#include "platform/dao/Dao.h"
#include "platform/settings/Configuracion.h"
#include "schema/BasesIniciales.h"
#include "schema/ModClaveUsuarios.h"
#include "schema/Esquema.h"

#include <QFile>

using namespace brv;

namespace {

void borrarBases()
{
    for (const char* f : {"MODELO.MDB", "USUARIOS.MDB", "AGENDA.MDB"})
        for (const char* resto : {"", "-wal", "-shm"})
            QFile::remove(RutaEnDatos(QString(f) + resto));
}

bool abre(const QString& fichero, const QString& clave)
{
    try {
        dao::Database bd = dao::Database::OpenDatabase(fichero, false, false, ";PWD=" + clave);
        bd.Close();
        return true;
    } catch (const dao::ErrorDao&) {
        return false;
    }
}

} // namespace

class BasesIniciales : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        borrarBases();
        BorrarConfiguracion("Instalación");
    }
    void TearDown() override
    {
        borrarBases();
        ConDialogos::TearDown();
    }
};

TEST_F(BasesIniciales, AFreshDataFolderGetsTheTemplateUsersAndAgendaOnce)
{
    CrearBasesIniciales();
    for (const char* f : {"MODELO.MDB", "USUARIOS.MDB", "AGENDA.MDB"})
        EXPECT_TRUE(QFile::exists(RutaEnDatos(f))) << f;
    const QString clave = LeerConfiguracion("Instalación", "ClaveBaseUsuarios");
    EXPECT_GE(clave.size(), 16);
    EXPECT_TRUE(abre("USUARIOS.MDB", clave));
    EXPECT_FALSE(abre("USUARIOS.MDB", "otra"));

    dao::Database modelo = dao::Database::OpenDatabase("MODELO.MDB");
    for (const dao::TableDef& t : esquema::TablasEmpresa())
        EXPECT_TRUE(modelo.existeTabla(t.Name)) << t.Name.toStdString();
    EXPECT_TRUE(modelo.existeTabla("actualizaciones"));
    modelo.Execute("INSERT INTO actualizaciones ([Numero Actualizacion]) VALUES ('marca')");
    modelo.Close();

    CrearBasesIniciales(); // present files are not made again
    modelo = dao::Database::OpenDatabase("MODELO.MDB");
    dao::Recordset rs = modelo.OpenRecordset("SELECT * FROM actualizaciones");
    EXPECT_FALSE(rs.Eof());
    rs.Close();
    modelo.Close();
}

TEST_F(BasesIniciales, TheUsersDatabaseMovesFromTheFormerPasswordToTheCurrentOneOnce)
{
    GuardarConfiguracion("Instalación", "ClaveBaseUsuariosAnterior", "antigua");
    GuardarConfiguracion("Instalación", "ClaveBaseUsuarios", "nueva");
    dao::Database bd = dao::Database::CreateDatabase(RutaEnDatos("USUARIOS.MDB"), "antigua");
    bd.Close();

    CambiarClaveUsuarios();
    EXPECT_TRUE(abre("USUARIOS.MDB", "nueva"));
    EXPECT_FALSE(abre("USUARIOS.MDB", "antigua"));

    CambiarClaveUsuarios(); // already carries the current one: nothing happens, nothing is shown
    EXPECT_TRUE(abre("USUARIOS.MDB", "nueva"));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(BasesIniciales, NoUsersDatabaseIsNotAnError)
{
    GuardarConfiguracion("Instalación", "ClaveBaseUsuariosAnterior", "antigua");
    CambiarClaveUsuarios();
    EXPECT_FALSE(QFile::exists(RutaEnDatos("USUARIOS.MDB")));
    EXPECT_TRUE(dialogos().preguntas().empty());
}
