/*
 * Points the data folder and the settings at temporary places, for the whole run or for one
 * object's lifetime. Entorno does so before the tests start and deletes its folder after them.
 */
#include "apoyo/Entorno.h"

#include "apoyo/DialogosGuion.h"
#include "core/Contrasenas.h"
#include "platform/settings/Configuracion.h"

#include <QDir>
#include <QFile>

namespace pruebas {

void Entorno::SetUp()
{
    carpeta_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(carpeta_->isValid());
    // Only the data folder is created here; the settings path is just passed on.
    QDir().mkpath(carpeta_->filePath(QStringLiteral("datos")));
    qputenv("BRINVALOTO_DATA", carpeta_->filePath(QStringLiteral("datos")).toUtf8());
    brv::UsarCarpetaConfiguracion(carpeta_->filePath(QStringLiteral("config")));
    DialogosGuion::instalar();
    // Password hashes at the lowest cost: microseconds instead of tens of milliseconds.
    brv::FijarCosteMinimoContrasenas(true);
}

void Entorno::TearDown()
{
    carpeta_.reset();
}

CarpetaTemporal::CarpetaTemporal() = default;

QString CarpetaTemporal::ruta(const QString& nombre) const
{
    return nombre.isEmpty() ? dir_.path() : dir_.filePath(nombre);
}

ConfiguracionNoEscribible::ConfiguracionNoEscribible() : anterior_(brv::CarpetaConfiguracion())
{
    // Opening for writing creates the file, so the path below it set next can never become a
    // folder.
    QFile f(estorbo());
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    brv::UsarCarpetaConfiguracion(estorbo() + QStringLiteral("/config"));
}

ConfiguracionNoEscribible::~ConfiguracionNoEscribible()
{
    brv::UsarCarpetaConfiguracion(anterior_);
}

} // namespace pruebas
