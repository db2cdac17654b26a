#pragma once

// Public-skill grades (`VorrakManager.PublicSkillGrade`); on the wire a skill tier is the value plus one.
enum class PublicSkillGrade : int {
  Normal = 0,
  Rare = 1,
  Hero = 2,
};
