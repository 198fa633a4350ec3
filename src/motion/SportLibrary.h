#pragma once

#include "engine/base/Curve.h"
#include "engine/base/List.h"
#include "engine/content/DataAsset.h"

/// The shared library of authored motion curves, by id. It is the data asset "SportLibrary" of the script archive.
class SportLibrary : public Engine::DataAsset {
public:
    /// The curves of one motion, each over a progress from 0 to 1. A curve without keys is absent.
    class SportCurve : public Engine::Counted {
    public:
        /// The share of the way to the target, and the offsets from that line.
        STORED Engine::Curve curveFoward;
        STORED Engine::Curve curveUp;
        STORED Engine::Curve curveRight;
        /// A path of its own, with z towards the target.
        STORED Engine::Curve curve3DPosX;
        STORED Engine::Curve curve3DPosY;
        STORED Engine::Curve curve3DPosZ;
        STORED Engine::Curve curveScaleX;
        STORED Engine::Curve curveScaleY;
        STORED Engine::Curve curveScaleZ;
        STORED Engine::Curve curveRotateX;
        STORED Engine::Curve curveRotateY;
        STORED Engine::Curve curveRotateZ;

        /// Both copy the keys, but not the wrap modes.
        Ref<SportCurve> Clone() const;
        static Engine::Curve CloneCurve(const Engine::Curve& curve) { return Engine::Curve(curve.keys); }
    };

    class SportCurveObject : public Engine::Counted {
    public:
        STORED int curveId = 0;
        STORED std::string desc;
        /// Milliseconds since 1970 in UTC.
        STORED int64_t creatDate = 0;
        STORED Ref<SportCurve> sportCurve = New<SportCurve>();
        /// An entry that is still being built cannot be deleted.
        STORED bool isBuilding = false;

        /// The copy shares the curves.
        Ref<SportCurveObject> Clone() const { return New<SportCurveObject>(*this); }
    };

    using Entries = Engine::List<Ref<SportCurveObject>>;

    /// None until the script host has loaded it.
    static Ref<SportLibrary> sl;
    STORED Ref<Entries> list = New<Entries>();

    static Ref<SportLibrary> GetCurvelibrary() { return sl; }

    /// The first entry with that id, or none.
    Ref<SportCurveObject> GetCurve(int id) const;

    /// These append an entry, whose id follows that of the last one.
    Ref<SportCurveObject> AddCurve(const Engine::Curve& px, const Engine::Curve& py, const Engine::Curve& pz);
    Ref<SportCurveObject> AddCurve(bool isBuilding);
    Ref<SportCurveObject> AddTestCurve(bool isBuilding);
    /// `index` is the id to copy; an unknown one gives none.
    Ref<SportCurveObject> CopyData(int index, bool isBuilding);
    /// Gives the entry, whether it could be removed or not.
    Ref<SportCurveObject> DelCurve(int id);

    static Engine::Curve RandomCurve();

private:
    Ref<SportCurveObject> Append(Ref<SportCurveObject> entry, bool isBuilding);
};
