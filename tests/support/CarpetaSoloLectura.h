#pragma once
// A folder made read-only for this process, as it is for an ordinary user whose permissions
// do not allow writing there; the files in it keep their own permissions.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QString>

class CarpetaSoloLectura {
public:
    explicit CarpetaSoloLectura(const QString& carpeta) : carpeta_(carpeta) {
        permisos_ = QFile::permissions(carpeta_);
        QFile::setPermissions(
            carpeta_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
        // The superuser writes through permission bits: this thread gives up that power while
        // the folder is closed (the permitted set keeps it, so it is taken back afterwards).
        if (::geteuid() == 0 && leer(caps_)) {
            __user_cap_data_struct sin[2] = {caps_[0], caps_[1]};
            for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                sin[cap / 32].effective &= ~(1u << (cap % 32));
            sinPoder_ = escribir(sin);
        }
    }
    ~CarpetaSoloLectura() {
        if (sinPoder_) escribir(caps_);
        QFile::setPermissions(carpeta_, permisos_);
    }
    CarpetaSoloLectura(const CarpetaSoloLectura&) = delete;
    CarpetaSoloLectura& operator=(const CarpetaSoloLectura&) = delete;

    // Writing into the folder is refused now.
    bool cerrada() const { return ::geteuid() != 0 || sinPoder_; }

private:
    static bool leer(__user_cap_data_struct* datos) {
        __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &h, datos) == 0;
    }
    static bool escribir(__user_cap_data_struct* datos) {
        __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &h, datos) == 0;
    }

    QString carpeta_;
    QFileDevice::Permissions permisos_;
    __user_cap_data_struct caps_[2] = {};
    bool sinPoder_ = false;
};
